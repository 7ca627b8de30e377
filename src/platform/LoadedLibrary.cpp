#include "platform/LoadedLibrary.h"

#include <dlfcn.h>

namespace lmv {

TLoadedLibrary::TLoadedLibrary(const char* soname) {
    // Its own symbols stay its own: nothing of it can stand in for the program's.
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = ::dlerror();
        error_ = std::string(soname) + " cannot be loaded" + (reason ? std::string(": ") + reason : std::string());
    }
}

// Never unloaded before the end: threads it started may still run.
TLoadedLibrary::~TLoadedLibrary() = default;

void* TLoadedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = ::dlsym(handle_, name);
    if (!symbol && error_.empty()) error_ = std::string("no function ") + name;
    return symbol;
}

}  // namespace lmv
