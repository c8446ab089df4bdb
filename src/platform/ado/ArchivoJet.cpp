#include "platform/ado/ArchivoJet.h"

#include "platform/ado/AdoTipos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ado {
namespace {

Error ErrorJet(const char* estado, const QString& descripcion) {
    return ErrorDe(QStringLiteral("Proveedor Jet (%1)").arg(QLatin1String(kControladorJet)),
                   E_FAIL_, 0, QLatin1String(estado), descripcion);
}

// Jet 3 and 4 files, and those of the later engine, name their format at byte 4 of the first
// page.
bool EsArchivoJet(QFile& archivo) {
    const QByteArray cabecera = archivo.read(19).mid(4);
    return cabecera == "Standard Jet DB" || cabecera == "Standard ACE DB";
}

} // namespace

std::optional<Error> ArchivoJetIlegible(const QString& archivo) {
    const QFileInfo info(archivo);
    if (archivo.trimmed().isEmpty() || !info.absoluteDir().exists())
        return ErrorJet("3044", QStringLiteral("'%1' no es una ruta válida. Compruebe que la ruta "
                                               "esté bien escrita.")
                                    .arg(info.absolutePath()));
    if (!info.exists())
        return ErrorJet("3024",
                        QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(archivo));
    QFile f(archivo);
    if (info.isDir() || !f.open(QIODevice::ReadOnly) || !EsArchivoJet(f))
        return ErrorJet("3051", QStringLiteral("No se puede abrir el archivo '%1': no se puede "
                                               "leer o no es una base de datos de Access.")
                                    .arg(archivo));
    return std::nullopt;
}

} // namespace ado
