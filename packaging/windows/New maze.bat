@echo off
rem Makes a new random maze and plays it. vellamor-tool.exe writes the maze
rem into mazes\SEED beside the game, and the game reads data\ from the folder
rem it starts in. Give a seed to play that maze again: New maze.bat 7
setlocal
cd /d "%~dp0"
set seed=%~1
if "%seed%"=="" set seed=%RANDOM%%RANDOM%
vellamor-tool.exe maze "mazes\%seed%" --seed %seed%
if errorlevel 1 (
  pause
  exit /b 1
)
cd /d "mazes\%seed%"
start "" "%~dp0vellamor.exe"
