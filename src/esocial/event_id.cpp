/*
 * Builds eSocial event Ids from the employer and a whole-second time, numbering events within each
 * second. A new employer or a later second asks `used_` for the highest sequence already under
 * that prefix; once 99999 is reached, it moves to the next second. A time equal to or earlier than
 * the current second keeps counting in that second.
 */
#include "esocial/event_id.h"

namespace esocial {

namespace {

constexpr int kLastSequence = 99999;

QDateTime wholeSecond(const QDateTime& t) {
    QDateTime s = t;
    s.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return s;
}

}  // namespace

QString idPrefix(const Inscricao& employer, const QDateTime& second) {
    // leftJustified pads on the right and cuts at 14, so tipo 1 with "12345678" gives
    // "ID112345678000000" followed by the 14 time digits, 31 characters before the sequence.
    return QStringLiteral("ID") + QString::number(employer.tipo) + employer.numero.leftJustified(14, u'0', true) +
           second.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString EventIdGenerator::next(const Inscricao& employer, QDateTime now) {
    now = wholeSecond(now);
    const QString who = QString::number(employer.tipo) + employer.numero;
    if (who != employer_ || !second_.isValid() || now > second_) {
        // A new second (or employer): start after what is already there.
        employer_ = who;
        second_ = now;
        sequence_ = used_ ? used_(idPrefix(employer, second_)) : 0;
    }
    // With `>=`, the largest sequence returned is 99999: at 99998 the increment gives 99999, and
    // the next call moves on.
    while (sequence_ >= kLastSequence) {
        second_ = second_.addSecs(1);
        sequence_ = used_ ? used_(idPrefix(employer, second_)) : 0;
    }
    ++sequence_;
    return idPrefix(employer, second_) + QStringLiteral("%1").arg(sequence_, 5, 10, QChar(u'0'));
}

}  // namespace esocial
