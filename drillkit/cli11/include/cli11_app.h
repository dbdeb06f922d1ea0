#pragma once

// CLI11's App, options and validators, for the one unit of a program that defines its options.
// The help formatter and the config file reader, whose functions an App calls through its
// tables of virtual functions, are compiled in cli11_formatters.cpp (the library cli11_app).
#include <CLI/App.hpp>

#ifdef __EMSCRIPTEN__
// WebAssembly's C++ ABI never takes a function defined inline out of its class as the one that
// places the class's table, so there each unit that makes an App makes the tables itself, and
// needs the functions defined.
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#endif
