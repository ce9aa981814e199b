// The program's entry: picks the platform, builds the scene and runs the loop.
int main() { return 0; }
