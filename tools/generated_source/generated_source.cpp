/*
 * Gives generators their exit status and their file output; an exception from write_file inside
 * generate ends as status 1.
 */
#include "generated_source.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace generated_source {

void write_file(const std::filesystem::path& target,
                const std::function<void(std::ostream&)>& write) {
  std::filesystem::path partial = target;
  // Appends to the name itself, so out.cpp becomes out.cpp.part in the same folder.
  partial += ".part";
  std::ofstream out(partial, std::ios::binary);
  write(out);
  // Closing flushes the buffer, so the check below also catches errors in the last write.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  std::filesystem::rename(partial, target);
}

int run_generator(std::string_view name, std::string_view usage, int argc, char** argv,
                  int arguments, const std::function<void(char**)>& generate) {
  // argc also counts the program name: two arguments make 3.
  if (argc != arguments + 1) {
    std::cerr << "usage: " << name << " " << usage << '\n';
    return 2;
  }
  try {
    generate(argv + 1);
    return 0;
  } catch (const std::exception& fault) {
    std::cerr << name << ": " << fault.what() << '\n';
    return 1;
  }
}

}  // namespace generated_source
