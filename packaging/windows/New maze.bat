@echo off
rem Makes a new random maze and plays it. vellamor-tool.exe writes the maze
rem into mazes\SEED beside the game, and the game reads data\ from the folder
rem it starts in. Give a seed to play that maze again: New maze.bat 7
rem The seed is data: it is read inside quotes and used only through !seed!,
rem which is expanded after the line is parsed, so nothing in it can run as a
rem command. The tool refuses anything but a plain number before it writes.
setlocal DisableDelayedExpansion
cd /d "%~dp0"
set "seed=%~1"
set "game=%~dp0vellamor.exe"
setlocal EnableDelayedExpansion
rem Two draws of 0 to 32767 make one plain number.
if "!seed!"=="" set /a "seed=%RANDOM% * 32768 + %RANDOM%" >nul
vellamor-tool.exe maze "mazes\!seed!" --seed "!seed!" --reuse
if errorlevel 1 (
  pause
  exit /b 2
)
cd /d "mazes\!seed!"
start "" "!game!"
