// The tables of virtual functions of CLI11's help formatter and config file reader, with the
// functions they hold: this unit defines the function that places each table (see
// CMakeLists.txt), and so compiles them for every program that links cli11_app.
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
