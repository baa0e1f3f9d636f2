#pragma once
#include "tests/doubles/FakeServices.h"

namespace kestrova {

// The doubles in force for the whole test process.
platform::FakeServices& TestServices();

}  // namespace kestrova
