// The program that builds the test programs' shared precompiled header (see tests/CMakeLists.txt);
// it holds no tests and is not run.
#include <gtest/gtest.h>
