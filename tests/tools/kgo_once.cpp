// Loads the engine library into a fresh process, calls KGO once in the current directory (where
// NAMES.DAT names the files) and prints its return value: the first call of a new host process.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kgo_once LIBRARY\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "kgo_once: %s\n", dlerror());
    return 2;
  }
  using Entry = int32_t (*)(int32_t);
  const auto entry = reinterpret_cast<Entry>(dlsym(library, "KGO"));
  if (entry == nullptr) return 2;
  std::printf("%d\n", entry(6026));
  return 0;
}
