#pragma once

#include <QString>
#include <QVariant>

// A stored CPF/CNPJ as the PPP form and the listings print it: a valid number
// in the layout it was stored in, its letters in upper case; anything else as
// it is stored (see documentText). Fits a report field's display format.
QString printedDocument(const QVariant& stored);
