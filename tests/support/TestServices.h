#pragma once
#include "platform/doubles/FakeServices.h"

namespace kestrova {

// The doubles in force for the whole test process.
FakeServices& TestServices();

}  // namespace kestrova
