// marble-vortex: the desktop game. (The window and its back ends are on their way.)
#include <cstdio>

int main() {
    std::fprintf(stderr, "marble-vortex: the desktop window is not built yet; run ./play --headless --level 1 --bot\n");
    return 2;
}
