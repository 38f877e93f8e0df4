#pragma once

#include <QString>

namespace fb {
class Transaction;
}

// A company with what a PPP refers to, and PPPs to print, written straight
// into a company database (committed by the caller).
namespace sample {

// Company 1, sectors 1 to 3, functions 1 to 3, responsible professional 1
// and doctor 1.
void addRegistries(fb::Transaction& t);

// A PPP with rows in every section, long descriptions among them; its code.
int addFilledPpp(fb::Transaction& t, const QString& nome, int setorAtual);

// A PPP with one placement and nothing else; its code.
int addBarePpp(fb::Transaction& t, const QString& nome, int setorAtual);

}  // namespace sample
