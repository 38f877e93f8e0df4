/*
 * Opens a PKCS#12 file into an xmlsec key that holds the private key and its certificate, then
 * signs event documents with that key. A one-time setup loads OpenSSL's providers, starts xmlsec,
 * turns off line breaks in its output and sends its error reports into one shared string. open
 * checks the file, the password, the key and the validity window in that order, and throws
 * CertificateRefusal at the first failure. On success it returns an A1Certificate that owns the
 * key; only open can build one, so sign always has a key. sign adds a signature template under the
 * document root and fills it with that key, and a library failure comes back as runtime_error with
 * the last xmlsec report attached.
 */
#include "esocial/event_signing.h"

#include "esocial/xml_document.h"

#include <QFile>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

namespace esocial {

namespace {

// xmlsec's own reports do not go to the console: the last one is told with
// the exception of the call that failed.
QString& lastLibraryError() {
    // One string for the whole process, overwritten by each report, so it holds only the latest;
    // sign clears it first so an older report is not attached to its failure.
    static QString text;
    return text;
}

// Set as xmlsec's error callback. With message "m", function "f", subject "s" and reason 5 it
// stores "m (f, s, razão 5)"; with no subject it stores "m (f, razão 5)". A null message or
// function becomes empty text.
void keepError(const char*, int, const char* function, const char* object, const char* subject, int reason,
               const char* message) {
    lastLibraryError() = QStringLiteral("%1 (%2%3, razão %4)")
                             .arg(QString::fromUtf8(message ? message : ""), QString::fromUtf8(function ? function : ""),
                                  subject ? QStringLiteral(", ") + QString::fromUtf8(subject) : QString())
                             .arg(reason);
    (void)object;
}

// Appends the last library report after "Detalhes:"; when nothing was reported that part is empty.
std::runtime_error signingFailure(const char* what) {
    return std::runtime_error(QStringLiteral("%1 Detalhes: %2").arg(QString::fromUtf8(what), lastLibraryError()).toStdString());
}

// call_once runs the setup once per process and ready keeps its result, so a failed setup is not
// retried and every later call throws the same error.
void initSigning() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        initXmlLibraries();
        // Certificates exported by many Brazilian issuers protect the key
        // with ciphers OpenSSL 3 keeps in its legacy provider.
        OSSL_PROVIDER_load(nullptr, "legacy");
        // Once any provider is loaded explicitly, OpenSSL no longer loads the default one by
        // itself, so it is loaded here too.
        OSSL_PROVIDER_load(nullptr, "default");
        // The && chain stops at the first step that fails, and the later steps are not run; the
        // version check must return exactly 1.
        ready = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
                xmlSecCryptoInit() >= 0;
        // The signature is written as the event is, on one line: no line
        // breaks between its elements nor inside its base64 values (a line
        // longer than any of them; 0 is refused).
        xmlSecSetDefaultLineFeed(reinterpret_cast<const xmlChar*>(""));
        // 1 << 20 is 1048576 characters, so no base64 value is broken across lines.
        xmlSecBase64SetDefaultLineSize(1 << 20);
        xmlSecErrorsSetCallback(keepError);
    });
    if (!ready) throw std::runtime_error("A biblioteca de assinatura (xmlsec1 com OpenSSL) não pôde ser iniciada.");
}

// struct tm counts years from 1900 and months from 0, hence the +1900 and +1. A failed conversion
// gives an invalid QDateTime, and open then skips that bound.
QDateTime asDateTime(const ASN1_TIME* time) {
    struct tm t {};
    if (!ASN1_TIME_to_tm(time, &t)) return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::UTC);
}

// Uses the first common-name entry of the subject. It returns empty when there is none or when it
// cannot be converted. The UTF-8 buffer comes from OpenSSL and is freed after it is copied.
QString commonName(X509* cert) {
    X509_NAME* subject = X509_get_subject_name(cert);
    const int at = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (at < 0) return {};
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, at)));
    if (length < 0) return {};
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return name;
}

// Frees p with Free when the holder goes out of scope, unless p is null; setting p to null hands
// ownership away, as open does once xmlsec adopts the private key.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() {
        if (p) Free(p);
    }
};

// Frees the stack and each certificate in it. The CA chain from PKCS12_parse is only released and
// never put into the signature.
void freeCertificates(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }

}  // namespace

// After open this holds the private key and the X509 data, and destroying it releases both.
struct A1Certificate::Key {
    xmlSecKeyPtr key = nullptr;
    ~Key() {
        if (key) xmlSecKeyDestroy(key);
    }
};

A1Certificate::A1Certificate(std::unique_ptr<Key> key) : key_(std::move(key)) {}

A1Certificate::~A1Certificate() = default;

std::unique_ptr<A1Certificate> A1Certificate::open(const QString& path, QByteArray password, const QDateTime& now) {
    initSigning();
    // Wipe zeroes the password copy on every exit from open, whether it returns or throws; this is
    // why the password is taken by value.
    struct Wipe {
        QByteArray& bytes;
        ~Wipe() { OPENSSL_cleanse(bytes.data(), size_t(bytes.size())); }
    } wipe{password};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CertificateRefusal(QStringLiteral("Não foi possível ler o certificado %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    Owned<PKCS12, PKCS12_free> p12{d2i_PKCS12(nullptr, &data, long(bytes.size()))};
    if (!p12.p)
        throw CertificateRefusal(
            QStringLiteral("O arquivo %1 não é um certificado A1 (PKCS#12, .pfx ou .p12).").arg(path).toStdString());

    // An empty password may have been made as none at all.
    const char* pass = password.constData();
    // Without a MAC the password is not checked here, and a wrong one fails later in PKCS12_parse.
    if (PKCS12_mac_present(p12.p)) {
        bool right = PKCS12_verify_mac(p12.p, pass, int(password.size())) == 1;
        // Retries with a null password only when the given one is empty; on a match pass becomes
        // null, so PKCS12_parse uses the same form.
        if (!right && password.isEmpty()) {
            right = PKCS12_verify_mac(p12.p, nullptr, 0) == 1;
            if (right) pass = nullptr;
        }
        if (!right) throw CertificateRefusal("A senha do certificado está errada.");
    }

    Owned<EVP_PKEY, EVP_PKEY_free> privateKey;
    Owned<X509, X509_free> cert;
    Owned<STACK_OF(X509), freeCertificates> chain;
    if (!PKCS12_parse(p12.p, pass, &privateKey.p, &cert.p, &chain.p))
        throw CertificateRefusal("Não foi possível abrir o certificado: o arquivo está danificado ou usa uma cifra "
                                 "que este sistema não conhece.");
    if (!privateKey.p)
        throw CertificateRefusal("O arquivo não contém a chave privada do certificado: exporte o certificado A1 "
                                 "com a chave privada.");
    if (!cert.p) throw CertificateRefusal("O arquivo não contém o certificado, só a chave.");
    if (X509_check_private_key(cert.p, privateKey.p) != 1)
        throw CertificateRefusal("A chave privada do arquivo não é a do certificado.");
    // Only the plain RSA base id passes, so RSA-PSS and any other key type are refused.
    if (EVP_PKEY_get_base_id(privateKey.p) != EVP_PKEY_RSA)
        throw CertificateRefusal("A chave do certificado não é RSA: o eSocial exige assinatura RSA-SHA256.");

    const QDateTime notBefore = asDateTime(X509_get0_notBefore(cert.p));
    const QDateTime notAfter = asDateTime(X509_get0_notAfter(cert.p));
    // The expiry date is shown as day/month/year in local time; the start date is shown with hours
    // and minutes.
    if (notAfter.isValid() && notAfter < now)
        throw CertificateRefusal(
            QStringLiteral("O certificado venceu em %1.")
                .arg(notAfter.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")))
                .toStdString());
    if (notBefore.isValid() && notBefore > now)
        throw CertificateRefusal(
            QStringLiteral("O certificado só vale a partir de %1.")
                .arg(notBefore.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")))
                .toStdString());

    // The key with only its own certificate: KeyInfo carries that one.
    auto key = std::make_unique<Key>();
    key->key = xmlSecKeyCreate();
    if (!key->key) throw std::bad_alloc();
    // The adopted key data now owns the EVP_PKEY. If setting it on the key fails, destroying value
    // frees the private key as well.
    xmlSecKeyDataPtr value = xmlSecOpenSSLEvpKeyAdopt(privateKey.p);
    if (!value) throw std::runtime_error("A chave do certificado não pôde ser preparada para assinar.");
    privateKey.p = nullptr;  // the key data owns it now
    if (xmlSecKeySetValue(key->key, value) < 0) {
        xmlSecKeyDataDestroy(value);
        throw std::runtime_error("A chave do certificado não pôde ser preparada para assinar.");
    }
    xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(key->key, xmlSecOpenSSLKeyDataX509Id);
    // Two copies, because xmlsec adopts each one separately: one as the key's own certificate and
    // one in the list that KeyInfo writes out. Once keyCert is adopted, only listed is left for
    // this code to free.
    X509* keyCert = X509_dup(cert.p);
    X509* listed = X509_dup(cert.p);
    if (!x509 || xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, keyCert) < 0) {
        X509_free(keyCert);
        X509_free(listed);
        throw std::runtime_error("O certificado não pôde ser preparado para assinar.");
    }
    if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, listed) < 0) {
        X509_free(listed);
        throw std::runtime_error("O certificado não pôde ser preparado para assinar.");
    }

    // make_unique cannot call the private constructor.
    std::unique_ptr<A1Certificate> out(new A1Certificate(std::move(key)));
    out->holder_ = commonName(cert.p);
    // Stays invalid when the end date could not be converted.
    out->validUntil_ = notAfter;
    return out;
}

void A1Certificate::sign(XmlDocument& event) const {
    // Inclusive canonical XML and RSA-SHA256. The node is placed as the root's last child before
    // signing, so the enveloped transform can drop it from the digested content.
    xmlNodePtr signature =
        xmlSecTmplSignatureCreate(event.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha256Id, nullptr);
    if (!signature) throw std::runtime_error("Não foi possível preparar a assinatura do evento.");
    xmlAddChild(event.root(), signature);
    // The empty URI refers to the whole document, digested with SHA-256 after the enveloped
    // transform and then canonicalisation.
    xmlNodePtr reference = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr,
                                                           reinterpret_cast<const xmlChar*>(""), nullptr);
    // Each step runs only if the one before succeeded, and any failure shows up as a null x509
    // below.
    const bool prepared =
        reference && xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId) &&
        xmlSecTmplReferenceAddTransform(reference, xmlSecTransformInclC14NId);
    xmlNodePtr keyInfo = prepared ? xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr) : nullptr;
    xmlNodePtr x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    // The empty X509Certificate element is filled by xmlsec from the key's certificate list when
    // it signs.
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509))
        throw std::runtime_error("Não foi possível preparar a assinatura do evento.");

    lastLibraryError().clear();
    xmlSecDSigCtxPtr context = xmlSecDSigCtxCreate(nullptr);
    if (!context) throw std::bad_alloc();
    // The context uses the run's key and must not destroy it.
    context->signKey = key_->key;
    const int result = xmlSecDSigCtxSign(context, signature);
    context->signKey = nullptr;
    xmlSecDSigCtxDestroy(context);
    // On failure the Signature template added above is left in the document.
    if (result < 0) throw signingFailure("A assinatura do evento falhou.");
}

}  // namespace esocial
