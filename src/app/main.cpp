#include <cstdio>

#include "BuildInfo.h"

int main() {
    std::printf("holdline %s\n", HOLDLINE_VERSION);
    return 0;
}
