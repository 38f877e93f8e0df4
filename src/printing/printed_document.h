#pragma once

#include <QString>
#include <QVariant>

// A stored CPF/CNPJ as the PPP form and the listings print it: a valid number
// in the layout it was stored in, its letters in upper case; anything else as
// it is stored (see documentText). Fits a report field's display format.
QString printedDocument(const QVariant& stored);

// A workplace's or employer's number as items 1 and 13.2 print it
// ("CNPJ/CEI/CAEPF/CNO"), each kind in its own layout whatever the layout it
// was stored in: a valid CNPJ 12.ABC.345/01DE-35 (letters included), a valid
// CPF 123.456.789-09, twelve digits (a CEI or a CNO) 12.345.67890/12. A CAEPF
// is told from a CNPJ only by its layout, 123.456.789/001-23, and prints as
// stored; anything else prints as printedDocument does.
QString printedInscricao(const QVariant& stored);

// A CPF (stored as its digits) as 123.456.789-09; anything else as stored.
QString printedCpf(const QVariant& stored);
