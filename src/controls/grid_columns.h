#pragma once

class QTableView;

// Every shown column of `grid` as wide as its heading and its texts, none
// wider than the screen the grid is on: a name, a NIT or a heading is read
// whole, and a grid wider than its window scrolls.
void fitColumnsToText(QTableView* grid);

// Fits the columns now and again whenever the grid's rows are re-read,
// added or changed (once per turn of the event loop, however many changed).
// A grid that is given another model asks again.
void keepColumnsFitted(QTableView* grid);
