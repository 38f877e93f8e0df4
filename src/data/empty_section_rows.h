#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Rows of a PPP's sections that hold nothing. The payroll import gives every
// new PPP one such row in items 12, 15, 16, 17 and 18, earlier versions of the
// editor did the same on a PPP's first save, and their dismissals and moves
// then wrote an end date into them. Such a row is absent wherever a PPP is
// read: on the printed form, in "Verificar", for the closings of a dismissal
// or a move, in the bulk entry; the editor fills it instead of adding a row
// beside it.
//
// A row is empty when every column the editor writes is: null, or a text of
// blanks only; an exam's result flag also when it is "F" (not set). In the
// sections with periods the end date does not count: alone, without a start
// or anything the period is about, it is only what a closing wrote. A
// placement (MOV_DESC) always names its function and is never empty, nor is
// a row of any other table.
//
// The test is given twice, in C++ for rows read into memory and as SQL for
// statements that select or change rows; both read the same list of
// columns, and the tests hold them to the same answers.

// `value` gives a column of the row by its name (upper case).
bool isEmptySectionRow(const QString& table, const std::function<QVariant(const QString&)>& value);

// A condition, true for the empty rows of `table`, for a statement's WHERE;
// the columns are qualified with `alias` ("x" gives x.DT_INICIAL), or bare
// when it is empty. For a table whose rows are never empty: "1 = 0".
QString emptySectionRowSql(const QString& table, const QString& alias = {});

// The columns the test reads, for a reader that selects only some of a
// table's columns. Empty for a table whose rows are never empty.
QStringList emptySectionRowColumns(const QString& table);
