// Mesa keeps a few driver allocations until process exit and SDL unloads the driver
// first, so LeakSanitizer reports them from an unknown module. Pinning the driver
// libraries keeps their names on the stacks, and the suppressions below name them.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:swrast_dri\nleak:libglapi\nleak:libLLVM\nleak:libgallium\n";
}

namespace {

struct PinMesa {
    PinMesa() {
        for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    }
} pinMesa;

}  // namespace
