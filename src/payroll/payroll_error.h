#pragma once

#include <QString>
#include <stdexcept>

namespace payroll {

// Every refusal of the payroll table layer: a folder or table that is not
// there, a damaged file, a field the table does not have, a value that does
// not convert. The message is Portuguese, names the file (and the field when
// one is involved) and is meant to be shown to the user as it is.
class PayrollTableError : public std::runtime_error {
public:
    enum class Kind { Other, NotFound };  // NotFound: no such folder or table

    explicit PayrollTableError(const QString& message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}

    QString message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};

}  // namespace payroll
