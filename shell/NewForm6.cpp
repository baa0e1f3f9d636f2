/*
 * Makes a new Form6 on each call, typed as QWidget.
 */
#include "GameFactories.h"

#include "net/Form6.h"

namespace kestrova {

QWidget* NewForm6() { return new Form6; }

}  // namespace kestrova
