#pragma once
// The three game screens are made in translation units of their own: each
// game brings its own headers, and they need not compile side by side.
class QWidget;

namespace kestrova {

QWidget* NewFrm77();  // single/Frm77
QWidget* NewForm5();  // versus/Form5
QWidget* NewForm6();  // net/Form6

}  // namespace kestrova
