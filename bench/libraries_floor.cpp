// The game's libraries and nothing else: a program that does nothing, linked with every
// library the game loads, so its peak resident size is what the loaded libraries themselves
// take (the floor of the game's resident memory before it holds anything).
int main() {
  return 0;
}
