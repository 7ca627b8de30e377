// A library that a feature few runs use is loaded at that feature's first
// use rather than with the program, so that the program starts without it
// (and without the libraries it needs in turn). Its functions are found by
// name; the prototypes come from its own headers.
#pragma once

#include <string>

namespace lmv {

class TLoadedLibrary {
public:
    // soname: the library's run-time name, e.g. "libcurl.so.4". Loaded here.
    explicit TLoadedLibrary(const char* soname);
    ~TLoadedLibrary();
    TLoadedLibrary(const TLoadedLibrary&) = delete;
    TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // Why it could not be loaded, or why a function was missing.
    const std::string& Error() const { return error_; }

    // The function of that name, of the type its header declares; nullptr when missing.
    template <class Function>
    Function* Find(const char* name) {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace lmv
