// Program entry and the main loop: the start-up question, the window, the
// background sound, then one message or one frame per pass, paced by a
// tuned busy-wait.
#include "app/frame_pacing.h"
#include "app/game_frame.h"
#include "app/maze_game.h"
#include "player/game_rules.h"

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

  // The step is sized in time, so a fast processor reaches the band as soon
  // as a slow one.
  FramePacing pacing = StartFramePacing(WaitStepFor(MeasureComparisonsPerMillisecond()));

  ShowCursor(FALSE);
  // Mouse look measures from the home, so the first frame would otherwise
  // turn by wherever the pointer was left, e.g. on the start box's button.
  const POINT home = CursorHome();
  SetCursorPos(home.x, home.y);

  while (!done) {
    int frameResult = 0;  // a pass that handles a message runs no frame
    if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        done = 1;
      } else {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    } else {
      frameResult = RunFrame(&pacing);
    }
    if (FrameEndsRun(frameResult)) {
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
