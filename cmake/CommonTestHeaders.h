// The common headers and the test framework, parsed once per test program.
#pragma once

#include "CommonHeaders.h"

#include <gtest/gtest.h>
