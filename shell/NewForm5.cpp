/*
 * Returns a newly made Form5 as a plain QWidget.
 */
#include "GameFactories.h"

#include "versus/Form5.h"

namespace kestrova {

QWidget* NewForm5() { return new Form5; }

}  // namespace kestrova
