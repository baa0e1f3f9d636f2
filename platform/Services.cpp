/*
 * Holds one set of service pointers, null until something installs them.
 */
#include "Services.h"

namespace kestrova::platform {

Services& Platform() {
    static Services services;
    return services;
}

}  // namespace kestrova::platform
