// Signing with an A1 certificate made by the test with openssl: the
// signature is checked by xmlsec1 --verify, the certificates that cannot sign
// are refused in Portuguese, and the password is nowhere to be found.
#include "esocial_fixture.h"

#include "esocial/event_signing.h"
#include "esocial/schema_validation.h"
#include "esocial/xml_document.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Password every generated PKCS#12 file is exported with. The first test searches the output
// files, the ini file and the event rows for its UTF-8 bytes, and the refusal test checks that no
// error message contains it.
const QString kSenha = QStringLiteral("s3nh@-do-A1");

// Certificates of every kind the tests need, made once per test process.
class Certificates {
public:
    // The function-local static builds the whole set on first use and keeps it for the rest of the
    // process, so openssl runs once however many tests ask. If a step fails, the constructor's
    // exception leaves the first get() call.
    static const Certificates& get() {
        static Certificates certificates;
        return certificates;
    }

    // Only joins the name to the temporary folder and never checks that the file exists, which
    // lets the Missing refusal case ask for a file that was never made.
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

private:
    // The steps depend on their order: later openssl calls read key.pem, cert.pem and old.csr
    // written by earlier ones. dir_ is a member, so it exists before this body runs.
    Certificates() {
        const auto openssl = [this](const QStringList& arguments) {
            QString output;
            // Any nonzero exit status aborts the whole set, with openssl's captured output in the
            // exception text.
            const int status = runProgram("openssl", arguments, &output);
            if (status != 0) throw std::runtime_error(("openssl failed: " + output).toStdString());
        };
        // Every certificate carries this subject, and the signing test expects its common name to
        // appear in the generation notes.
        const QString subject = "/CN=ACME LTDA:86420975000194";
        // Self-signed RSA certificate valid for 30 days with an unencrypted key. cert.pem is also
        // the trust anchor handed to xmlsec1 below.
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path("key.pem"), "-out", path("cert.pem"),
                 "-days", "30", "-subj", subject});
        // The valid A1 file: key and certificate together under kSenha.
        openssl({"pkcs12", "-export", "-inkey", path("key.pem"), "-in", path("cert.pem"), "-out", path("a1.pfx"),
                 "-passout", "pass:" + kSenha});
        // Expired yesterday.
        openssl({"req", "-new", "-key", path("key.pem"), "-out", path("old.csr"), "-subj", subject});
        // Reuses key.pem, so only the validity period sets vencido.pfx apart from a1.pfx.
        openssl({"x509", "-req", "-in", path("old.csr"), "-signkey", path("key.pem"), "-days", "-1", "-out",
                 path("old.pem")});
        // Packed with the right password, so the refusal must come from the date and not from
        // decryption.
        openssl({"pkcs12", "-export", "-inkey", path("key.pem"), "-in", path("old.pem"), "-out", path("vencido.pfx"),
                 "-passout", "pass:" + kSenha});
        // The certificate alone.
        openssl({"pkcs12", "-export", "-nokeys", "-in", path("cert.pem"), "-out", path("sem-chave.pfx"), "-passout",
                 "pass:" + kSenha});
        // A key that is not RSA.
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                 path("ec-key.pem"), "-out", path("ec-cert.pem"), "-days", "30", "-subj", subject});
        // Also opens with the right password, so the only thing left to refuse it is the key type.
        openssl({"pkcs12", "-export", "-inkey", path("ec-key.pem"), "-in", path("ec-cert.pem"), "-out",
                 path("ec.pfx"), "-passout", "pass:" + kSenha});
        // Plain text under a .pfx name, for the case where the file is not PKCS#12 at all.
        QFile junk(path("nao-e-pfx.pfx"));
        if (junk.open(QIODevice::WriteOnly)) junk.write("isto não é um certificado");
    }

    // QTemporaryDir deletes the folder and every file in it when the singleton is destroyed at
    // process exit.
    QTemporaryDir dir_;
};

// Adds nothing to EsocialDbTest and only gives these tests their own suite name.
class EventSigningTest : public EsocialDbTest {};

TEST_F(EventSigningTest, SignedEventsVerifyWithXmlsecAndKeepTheSignatureLast) {
    GenerationRequest r = request();
    r.certificado = Certificates::get().path("a1.pfx");
    r.senha = kSenha.toUtf8();
    const Outcome o = generate(r);
    // ASSERT rather than EXPECT: if six events were not generated, the per-file checks below would
    // mean nothing.
    ASSERT_EQ(o.totals.gerados, 6);
    EXPECT_EQ(o.totals.assinados, 6);
    EXPECT_TRUE(o.notes.join('\n').contains("Eventos assinados com o certificado de ACME LTDA:86420975000194"));

    for (const QString& name : eventFiles()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = out.filePath(name);
        QString output;
        // xmlsec1 exits 0 only when both the digest and the RSA signature check out against
        // cert.pem as the trusted certificate.
        EXPECT_EQ(runProgram("xmlsec1", {"--verify", "--trusted-pem", Certificates::get().path("cert.pem"), path},
                             &output),
                  0)
            << output.toStdString();

        const QString xml = QString::fromUtf8(fileBytes(path));
        // Fixed identifiers the signature must use: inclusive C14N, RSA-SHA256, a SHA-256 digest,
        // and an empty Reference URI with the enveloped-signature transform, so the whole document
        // is signed except the Signature itself.
        for (const char* part : {
                 "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
                 "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>",
                 "<Reference URI=\"\">",
                 "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>",
                 "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
                 "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>",
                 "<KeyInfo><X509Data><X509Certificate>",
             })
            EXPECT_TRUE(xml.contains(QString::fromUtf8(part))) << part;
        // Exactly one certificate element, so no chain is embedded.
        EXPECT_EQ(xml.count("<X509Certificate>"), 1) << "the signer's certificate alone";
        EXPECT_TRUE(xml.trimmed().endsWith("</Signature></eSocial>")) << "the Signature is the root's last child";
        // mid() starts at the root element and skips any XML declaration before it. From there no
        // newline is allowed, so pretty-printing the signature would fail this check.
        EXPECT_FALSE(xml.mid(xml.indexOf("<eSocial")).trimmed().contains('\n')) << "one line, signature included";

#ifdef VX_ESOCIAL_DIR
        // Signed, the event is checked whole, signature included, apart
        // from the run, by libxml2's own command.
        const bool expRisco = xml.contains("evtExpRisco");
        // Any event that is not evtExpRisco is checked against evtMonit.xsd, so this assumes the
        // generated files are only of those two kinds.
        const QString schema = schemaFolder() + (expRisco ? "/evtExpRisco.xsd" : "/evtMonit.xsd");
        EXPECT_EQ(runProgram("xmllint", {"--noout", "--schema", schema, path}, &output), 0) << output.toStdString();
#endif
    }

    // A signed event whose content is changed no longer verifies.
    const QString tampered = out.filePath("alterado.xml");
    QByteArray bytes = fileBytes(out.filePath(eventFiles().first()));
    // Changing one element's text after signing changes the digest, so xmlsec1 must exit nonzero
    // on the copy.
    bytes.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
    QFile f(tampered);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_NE(runProgram("xmlsec1", {"--verify", "--trusted-pem", Certificates::get().path("cert.pem"), tampered}), 0);

    // The password is in no file and in no row.
    for (const QString& name : QDir(out.path()).entryList(QDir::Files))
        EXPECT_FALSE(fileBytes(out.filePath(name)).contains(kSenha.toUtf8())) << name.toStdString();
    EXPECT_FALSE(fileBytes(dm->pppIniPath()).contains(kSenha.toUtf8()));
    // The password is bound to :CODE, and Firebird's CONTAINING operator does a case-insensitive
    // substring search over every row's xml.
    EXPECT_EQ(scalar("select count(*) from esocial_evento where xml containing :CODE", kSenha).toInt(), 0);
}

struct RefusalCase {
    const char* name;
    const char* file;
    bool rightPassword;
    const char* message;
};

// Makes gtest show only the case name in failure messages, instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class CertificateRefusals : public EsocialDbTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CertificateRefusals, AreSaidInPortugueseAndNothingIsWritten) {
    const RefusalCase& c = GetParam();
    GenerationRequest r = request();
    r.certificado = Certificates::get().path(c.file);
    // Only WrongPassword passes a bad password. Every other case uses the right one, so the
    // refusal has to come from the file itself.
    r.senha = c.rightPassword ? kSenha.toUtf8() : QByteArray("senha errada");
    EventGeneration generation(*dm);
    // Reaching FAIL means the certificate was accepted. An exception of any type other than
    // CertificateRefusal escapes and fails the test.
    try {
        generation.start(r);
        FAIL() << "the certificate was taken";
    } catch (const CertificateRefusal& e) {
        // Compared by prefix because some messages go on with details, such as the expiry date or
        // the file name.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.message))) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kSenha)) << "the password is never shown";
    }
    // The refusal must come before any work: no run is left going, no file is written and no event
    // row is stored.
    EXPECT_FALSE(generation.isRunning());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(scalar("select count(*) from esocial_evento").toInt(), 0);
}

// The last argument names each instance after RefusalCase::name, for example
// CertificateRefusals/Expired.
INSTANTIATE_TEST_SUITE_P(
    Cases, CertificateRefusals,
    ::testing::Values(RefusalCase{"WrongPassword", "a1.pfx", false, "A senha do certificado está errada."},
                      RefusalCase{"Expired", "vencido.pfx", true, "O certificado venceu em "},
                      RefusalCase{"NoPrivateKey", "sem-chave.pfx", true,
                                  "O arquivo não contém a chave privada do certificado"},
                      RefusalCase{"NotRsa", "ec.pfx", true, "A chave do certificado não é RSA"},
                      RefusalCase{"NotAPkcs12", "nao-e-pfx.pfx", true, "O arquivo "},
                      RefusalCase{"Missing", "nao-existe.pfx", true, "Não foi possível ler o certificado"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
