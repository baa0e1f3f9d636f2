/*
 * Creates a parentless Frm77 on each call, returned as QWidget.
 */
#include "GameFactories.h"

#include "single/Frm77.h"

namespace kestrova {

QWidget* NewFrm77() { return new Frm77; }

}  // namespace kestrova
