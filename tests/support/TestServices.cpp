/*
 * Builds the process's one set of service doubles on first use.
 */
#include "TestServices.h"

namespace kestrova {

platform::FakeServices& TestServices() {
    static platform::FakeServices services;
    return services;
}

}  // namespace kestrova
