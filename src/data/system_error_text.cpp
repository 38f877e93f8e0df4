/*
 * Turns an errno value into a short Portuguese phrase for the program's error messages.
 */
#include "data/system_error_text.h"

#include <cerrno>
#include <cstring>

QString systemErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC: return QStringLiteral("disco cheio");
#ifdef EDQUOT
    // This case exists only where the platform defines EDQUOT.
    case EDQUOT: return QStringLiteral("cota de disco esgotada (disco cheio para este usuário)");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada");
    case EROFS: return QStringLiteral("o disco é somente leitura");
    case ENOENT: return QStringLiteral("arquivo ou diretório inexistente");
    case ENOTDIR: return QStringLiteral("um dos nomes do caminho não é um diretório");
    case EISDIR: return QStringLiteral("é um diretório");
    case EEXIST: return QStringLiteral("já existe");
    case ENAMETOOLONG: return QStringLiteral("nome longo demais");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case EMFILE:
    case ENFILE: return QStringLiteral("arquivos abertos demais");
    case EFBIG: return QStringLiteral("arquivo grande demais para o disco");
    case EXDEV: return QStringLiteral("o arquivo está em outro disco");
    case ENOTEMPTY: return QStringLiteral("o diretório não está vazio");
    // Zero, meaning no error was recorded, gets a general phrase instead of the library's text for
    // it.
    case 0: return QStringLiteral("erro desconhecido");
    // Any other number falls back to the C library's own text, decoded from the local 8-bit
    // encoding, in whatever language the system uses.
    default: return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}
