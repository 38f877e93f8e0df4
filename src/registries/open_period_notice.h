#pragma once

#include <QString>

class Dataset;
class TfrmDM;

namespace fb {
class Transaction;
}

// The registries whose values the PPPs' placements print.
enum class PlacementRegistry { Setor, Funcao };

// How many PPPs not finalized hold a period still open (no end date) with
// this sector or function: those whose placement follows the registry.
int pppsWithOpenPeriods(fb::Transaction& transaction, PlacementRegistry registry, const QVariant& code);

// What a saved change of a sector's or a function's printed values meant
// for the PPPs: the open periods of `ppps` PPPs took it; closed periods and
// finalized PPPs keep what they were recorded with.
QString openPeriodsMessage(PlacementRegistry registry, int ppps);

// Tells, after a sector or a function that some PPP's placement names is
// saved with other values than it had (a new name, CNPJ, cargo, CBO, GFIP
// code or activity text), how many PPPs took them. Chains onto the dataset's beforePost and afterPost, after
// the screen's own (the commit): set it up last.
void announceOpenPeriods(Dataset& registry, TfrmDM& dm, PlacementRegistry which);
