// Program entry and the main loop: the start-up question, the window, the
// background sound, then one message or one frame per pass, paced by a
// tuned busy-wait.
#include "app/frame_pacing.h"
#include "app/maze_game.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MSG msg;
  msg.wParam = 0;
  int done = 0;
  // Set when the loop ends by the frame step or the finish rather than WM_QUIT.
  bool endedByGame = false;

  g_game = new MazeGame(static_cast<float>(g_defaultTimeScale), g_defaultWidth, g_defaultHeight,
                        g_defaultColorBits);

  if (MessageBoxA(NULL, "Schermo intero?", "Start FullScreen?", MB_YESNO | MB_ICONQUESTION) ==
      IDNO) {
    g_game->fullscreen = false;
  }

  if (!g_game->OpenWindow("Vellamor")) return 0;

  sndPlaySoundA("Data/Sounds/Sottofondo.wav", SND_ASYNC | SND_LOOP | SND_NOSTOP | SND_FILENAME);

  FramePacing pacing;
  pacing.lastTime = timeGetTime();
  g_rateFrames = 0;
  pacing.waitCount = kInitialWaitCount;
  pacing.streak = 0;

  ShowCursor(FALSE);

  while (!done) {
    if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        done = 1;
      } else {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    } else {
      MouseLook();
      if (g_rateFrames == 6) MeasureFrameRate(&pacing, timeGetTime());
      g_rateFrames++;
      UpdateTitleRate();
      g_game->CheckCollisions();
      g_game->ApplyGravity();
      done = g_game->FrameStep();
      if (done) endedByGame = true;
    }
    if (g_finished == 1) {
      done = 1;
      endedByGame = true;
    }
    BusyWait(pacing.waitCount);
  }

  g_game->DestroyGameWindow();
  delete g_game;
  g_game = nullptr;
  // The message structure means nothing when the game itself ended the loop.
  return endedByGame ? 0 : static_cast<int>(msg.wParam);
}
