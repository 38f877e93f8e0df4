#pragma once

#include "controls/TeDBTipoCampo.h"

#include <QString>
#include <QVariant>

// The code a new record is offered, formed from the last record's code (the
// registries read in code order). It is a proposal for the screen only: where
// a trigger numbers the rows, the stored code is the trigger's.
//
// - nDbInteger: trimmed text of the last code; empty gives "1", else its value + 1.
// - nDbStrzero: null or blank gives 1, else the value + 1, zero-padded to `width`.
// - nDbLivre: the last code unchanged.
// - nDbData: the last date + 1 day, as "dd/MM/yyyy"; no last date gives "".
// - nDbStrBranco: as nDbStrzero, but padded with blanks.
// A last code that is not a number (a date, for nDbData) throws std::runtime_error.
QString nextCode(TeDBTipoCampo tipo, const QVariant& lastCode, int width);

// The text typed into a code search, in the form the code column keeps:
// zero-padded for nDbStrzero (a non-number throws), unchanged otherwise.
QString searchCodeText(TeDBTipoCampo tipo, const QString& typed, int width);

// The conversion the code rules share: the trimmed text as a 64-bit integer.
// Throws std::runtime_error naming the text when it is not one.
qint64 codeAsInteger(const QString& text);
