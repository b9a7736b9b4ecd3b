/* The smallest honest windowed start-up: a C program that opens one SDL window on X,
 * paints it and ends once it is on screen. The yardstick for tuvo's start-up on X. */
#include <SDL.h>

int main(void) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  /* As w16 does: the window shows a painted picture, no GL. */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Probe", 100, 100, 320, 200, SDL_WINDOW_BORDERLESS);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_UpdateWindowSurface(window);
  SDL_PumpEvents();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
