#pragma once

#include "esocial/inscricao.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace esocial {

// Event Ids as the layout's TS_Id has them: "ID", tpInsc, the employer's
// number completed to 14 characters with zeros on the right, the generation
// time AAAAMMDDHHMMSS and a five-digit sequence unique within that second.
class EventIdGenerator {
public:
    // The highest sequence already used by Ids that begin with a prefix
    // ("ID" .. seconds), so that a run in the same second as another goes on
    // after it; 0 when none.
    using UsedSequence = std::function<int(const QString& prefix)>;

    explicit EventIdGenerator(UsedSequence used = {}) : used_(std::move(used)) {}

    // The next Id, for an event generated at `now` (seconds count; a run that
    // used up a second's sequences goes on in the next second).
    QString next(const Inscricao& employer, QDateTime now);
    // The time the last Id carries.
    const QDateTime& time() const { return second_; }

private:
    UsedSequence used_;
    QString employer_;
    QDateTime second_;
    int sequence_ = 0;
};

QString idPrefix(const Inscricao& employer, const QDateTime& second);

}  // namespace esocial
