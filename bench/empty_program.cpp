// The floor of a cold start: a program that does nothing, linked with the libraries the game
// loads, so the dynamic loader does the same work before main.
int main() {
  return 0;
}
