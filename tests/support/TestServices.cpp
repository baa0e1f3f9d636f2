#include "TestServices.h"

namespace kestrova {

FakeServices& TestServices() {
    static FakeServices services;
    return services;
}

}  // namespace kestrova
