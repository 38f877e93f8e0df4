#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <stdexcept>

namespace esocial {

class XmlDocument;

// A certificate that cannot sign, said in Portuguese; nothing is written.
class CertificateRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The employer's A1 certificate, opened from its PKCS#12 file, signing
// events as eSocial asks: an enveloped XML-DSig over the whole event
// (Reference URI=""), RSA-SHA256 with SHA-256 digests, canonical XML 1.0,
// the certificate in KeyInfo, the Signature the last child of the eSocial
// root. The signature is made by xmlsec1 with its OpenSSL backend.
//
// The password is used to open the file and then wiped; it is not kept,
// written or shown. What stays in memory is the key, for the run.
class A1Certificate {
public:
    ~A1Certificate();
    A1Certificate(const A1Certificate&) = delete;
    A1Certificate& operator=(const A1Certificate&) = delete;

    // Refuses, with CertificateRefusal: a file that cannot be read or is no
    // PKCS#12, a wrong password, a file without the private key (or whose
    // key does not belong to its certificate, or is not RSA), a certificate
    // expired or not yet valid at `now`.
    static std::unique_ptr<A1Certificate> open(const QString& path, QByteArray password,
                                               const QDateTime& now = QDateTime::currentDateTimeUtc());

    // The certificate's holder (its subject's common name) and its end.
    const QString& holder() const { return holder_; }
    const QDateTime& validUntil() const { return validUntil_; }

    // Appends the Signature to the event's root. Throws std::runtime_error
    // when the library fails.
    void sign(XmlDocument& event) const;

private:
    struct Key;
    explicit A1Certificate(std::unique_ptr<Key> key);

    std::unique_ptr<Key> key_;
    QString holder_;
    QDateTime validUntil_;
};

}  // namespace esocial
