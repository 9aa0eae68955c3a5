// The floor of a cold start, a program of our own that does only what any SDL game showing the
// same first frame must: start SDL, make the software renderer over a surface of the screen's
// size, decode the same PNG files with SDL_image into RGBA pixels (kept, as a game keeps them),
// clear the frame and leave. It links SDL and SDL_image alone.
//   start_floor WIDTH HEIGHT [PNG...]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: start_floor WIDTH HEIGHT [PNG...]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  if (SDL_Init(0) != 0) return 1;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) return 1;
  IMG_Init(IMG_INIT_PNG);
  std::vector<SDL_Surface*> pictures;
  for (int i = 3; i < argc; ++i) {
    SDL_Surface* loaded = IMG_Load(argv[i]);
    if (!loaded) return 1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 1;
    pictures.push_back(rgba);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  for (SDL_Surface* p : pictures)
    SDL_FreeSurface(p);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
