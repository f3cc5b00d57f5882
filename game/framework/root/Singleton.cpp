// Singleton: the type-name helper shared by every instantiation.
#include "game/framework/root/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace hl::detail {

std::string UnqualifiedTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer releases it with std::free
    // and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the mangled name is used, so the caller still gets a name.
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace hl::detail
