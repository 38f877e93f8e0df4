#pragma once

class Prompts;
class QWidget;
class TCustomCheckDocEdit;

// A CPF typed outside any record (the bulk entry's new representative):
// typed through the CPF mask, read as digits (storedText), its check digits
// verified when the field is left; a wrong one is said (controlmsg::
// kCpfInvalido) and the field takes the focus back. Empty passes.
TCustomCheckDocEdit* newCpfField(Prompts& prompts, QWidget* parent = nullptr);
