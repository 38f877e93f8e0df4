#pragma once

class Dataset;
class QTableView;

// The grid and its dataset keep one current row: the user's own moves in
// the grid move the dataset (never while it edits), and the dataset's moves
// select the grid's row.
void followCurrentRow(QTableView* grid, Dataset* dataset);
