#pragma once

#include "data/prompts.h"
#include "printing/report/report.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class TfrmDM;

namespace fb {
class Transaction;
}

// What the registry listings and the overdue-exams listing have in common,
// without their windows: the options they share, the refusals that stop a
// command before anything is read, and the run that reads the rows, lays
// the listing out and hands it to an output.

enum class ListingOrder { Codigo, Alfabetica };
enum class ListingType { Analitico, Sintetico };

// The fields a refusal sends the focus to.
enum class ListingField { None, PppInicial, SetorInicial, DataDemissao, DataInicial, DataFinal };

// Why the options make no listing: the message and where the focus goes.
struct ListingRefusal {
    QString message;
    ListingField focus = ListingField::None;
    MessageKind kind = MessageKind::Error;
};

// A select with every value bound by name.
struct ListingStatement {
    QString sql;
    QVariantMap parameters;
};

struct ListingResult {
    enum class Status {
        Done,       // the listing went out
        Refused,    // a message said why; `focus` is where to go
        Cancelled,  // the printer dialog was cancelled
    };
    Status status = Status::Done;
    ListingField focus = ListingField::None;
    int rows = 0;   // entries listed (the listing's master rows)
    int pages = 0;
};

class Listing {
public:
    virtual ~Listing() = default;

    // Why the options cannot be listed; nothing when they can.
    virtual std::optional<ListingRefusal> refusal() const = 0;
    // Reads the rows on `transaction` and lays the listing out; `empresa` is
    // the company name its page header shows. Only when refusal() is empty.
    // Throws (in Portuguese) when a typed code is no number, and passes
    // database errors on.
    virtual report::Report build(fb::Transaction& transaction, const QString& empresa) = 0;
    // What a saved copy is proposed to be called (without suffix): what
    // was asked for, "Exames vencidos 01-03-2026 a 31-03-2026".
    virtual QString fileName() const = 0;
};

// Generates the listing's pages and sends them out; the number of pages, or
// nullopt when the user cancelled (the printer dialog).
using ListingOutput = std::function<std::optional<int>(report::Report& listing)>;

// A listing's print or preview command: a refusal is shown through `prompts`
// and stops it; otherwise the rows are read on the data module's shared
// transaction, under the company's name, and the listing goes to `output`
// under the listing's file name.
// Failures go on to the caller, to be shown.
ListingResult runListing(TfrmDM& dm, Prompts& prompts, Listing& listing, const ListingOutput& output);

// A range typed in two boxes as a file name says it, after a blank: `many`
// with both ends (" setores 1 a 3"), or `one` when they are the same
// (" setor 2"); nothing unless both are filled.
QString rangeWords(const QString& one, const QString& many, const QString& from, const QString& to);

// A range typed in two boxes: both filled or both empty, else `refusal`.
std::optional<ListingRefusal> oneSidedRange(const QString& from, const QString& to, const ListingRefusal& refusal);

// The rows of `statement`, read on `transaction`.
report::Rows readRows(fb::Transaction& transaction, const ListingStatement& statement);
