#include "fuzz_target.h"
#include <cstdlib>
#include <map>

namespace fuzz {

namespace {

// Filled while the statics of the target files are made, so kept behind a function.
std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> registered;
    return registered;
}

}  // namespace

Target::Target(const char* name, Entry entry) { entries()[name] = entry; }

Entry Target::find(const std::string& name) {
    const auto found = entries().find(name);
    return found == entries().end() ? nullptr : found->second;
}

Entry Target::only() {
    if (entries().size() != 1) std::abort();
    return entries().begin()->second;
}

}  // namespace fuzz
