#include "app/Acceso.h"
#include "app/Argumentos.h"
#include "app/Ordenes.h"
#include "data/Conexion.h"
#include "data/Texto.h"
#include "plan/EsquemaServidor.h"
#include "session/Sesion.h"
#include "support/Cluster.h"
#include "support/Escenario.h"
#include "support/Procesos.h"
#include "support/Tabla.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>

// Signing in at the shared server: the address, the password, what the server refuses and who it is.
class PrServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void direcciones();
    void sinBiblioteca();
    void preguntar();
    void sinPreguntar();
    void rechazos();
    void barra();

private:
    QString Direccion(const QString &opciones = {}, const QString &equipo = cluster::Loopback) const
    {
        return cluster::Direccion(usuario, base, equipo, opciones);
    }
    std::unique_ptr<qvx::Sesion> Entrar(const QString &direccion);

    QTemporaryDir carpeta;
    QString base = cluster::NombreNuevo("plan");
    QString usuario = cluster::NombreNuevo("ana");
    // Each character is special to somebody on its way.
    QString contrasena = "ñ;'\\ \"%&" + cluster::NombreNuevo("clave");
};

namespace
{

Argumentos Leer(const QString &direccion)
{
    return Argumentos::Leer({"quorvex", "--servidor", direccion});
}

// What the sign-in says against an address, with its details.
QString Rechazo(const QString &direccion)
{
    try {
        AbrirBaseConVentana(Leer(direccion));
        return {};
    } catch (const SinAcceso &error) {
        return error.Descripcion() + '|' + error.Detalles();
    }
}

} // namespace

void PrServidor::initTestCase()
{
    cluster::Super("CREATE DATABASE " + base);
    qvx::CrearEsquema(qvx::Servidor(cluster::Direccion("postgres", base)), false);
    cluster::Super("CREATE ROLE " + usuario + " LOGIN IN ROLE quorvex_planificadores PASSWORD "
                   + qvx::Literal(contrasena));
    qputenv("PGPASSFILE", QFile::encodeName(carpeta.filePath("contrasenas")));
    qputenv("QVX_TRAZA", QFile::encodeName(carpeta.filePath("traza")));
}

void PrServidor::init()
{
    qunsetenv("PGPASSWORD");
}

std::unique_ptr<qvx::Sesion> PrServidor::Entrar(const QString &direccion)
{
    const Argumentos argumentos = Leer(direccion);
    return IniciarSesion(argumentos, AbrirBaseConVentana(argumentos), std::make_unique<PersonasDePrueba>());
}

// The password is nowhere that others may read.
void PrServidor::direcciones()
{
    const auto error = [](const QString &linea) {
        return Argumentos::Leer(QString("quorvex " + linea).split(' ')).error;
    };
    QCOMPARE(error("--servidor postgresql://mar%C3%ADa%20j@%2Ftmp:5433/plan%3Bnuevo?sslmode=verify-full"), "");
    for (const char *linea :
         {"--servidor postgresql://ana:secreto@servidor/plan", "--servidor postgresql://ana:secreto%zz@[servidor/plan",
          "--servidor postgresql://ana@servidor/plan?pass%77ord=secreto"})
        QCOMPARE(error(linea), "La dirección del servidor no puede llevar la contraseña.");
    QCOMPARE(error("postgresql://ana:secreto@servidor/plan"), "La dirección del servidor va después de --servidor.");
    QVERIFY(error("--servidor postgresql://an%27a@servidor/plan").startsWith("El nombre del operador debe tener"));
}

// A program that was not installed whole works on files all the same.
void PrServidor::sinBiblioteca()
{
    const QTemporaryDir lugar;
    for (const char *parte : {"/quorvex", "/libqvx.so"})
        QVERIFY(QFile::copy(QFileInfo(PROGRAMA_QUORVEX).absolutePath() + parte, lugar.path() + parte));
    const auto decir = [&](const QStringList &orden) {
        QProcess programa;
        programa.start(lugar.filePath("quorvex"), orden);
        return programa.waitForFinished() ? QString::fromUtf8(programa.readAllStandardError()) : QString();
    };
    QCOMPARE(decir({"--revisar", "--base-datos", "no.db"}), "La base de datos «no.db» no existe.\n");
    const QString falta = decir({"--revisar", "--servidor", Direccion()});
    QVERIFY2(falta.startsWith("Para usar un servidor faltan bibliotecas: instale los paquetes libpq5"),
             qPrintable(falta));
}

// Refused in the dialog until the password is right; then it is in nobody's hands but the connection's.
void PrServidor::preguntar()
{
    qputenv("PGPASSWORD", "ajena");
    EnElDialogo([&](QWidget &dialogo) {
        const auto motivo = [&] { return dialogo.findChild<QLabel *>("lblMotivo")->text(); };
        auto &clave = *dialogo.findChild<QLineEdit *>("txtContrasena");
        const QString negado = "password authentication failed for user \"" + usuario + "\"";
        QCOMPARE(dialogo.findChild<QLineEdit *>("txtUsuario")->text(), usuario);
        QVERIFY(clave.hasFocus() && clave.echoMode() == QLineEdit::Password);
        QVERIFY2(motivo().contains(negado), qPrintable(motivo()));
        clave.insert("mala");
        QTest::keyClick(&clave, Qt::Key_Return);
        QVERIFY(dialogo.isVisible() && clave.text().isEmpty() && clave.hasFocus());
        QVERIFY2(motivo().contains(negado) && !motivo().contains("mala"), qPrintable(motivo()));
        QTest::keyClick(&clave, Qt::Key_Return); // PGPASSWORD does not stand in for one that was not typed
        QCOMPARE(motivo(), "Escriba la contraseña.");
        clave.setText(contrasena);
        QTest::keyClick(&dialogo, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!dialogo.isVisible());
    });
    const auto sesion = Entrar(Direccion());
    QCOMPARE(sesion->Operador(), usuario);
    // The server was restarted, or dropped the connection: the password need not be typed again.
    cluster::Super("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE usename = '" + usuario + "'");
    QCOMPARE(qvx::OperadorDelServidor(sesion->Conexion()), usuario);
    QFile traza(carpeta.filePath("traza"));
    QVERIFY(traza.open(QIODevice::ReadOnly));
    QVERIFY(!traza.readAll().contains("clave_"));
}

// From PGPASSWORD or the password file; and nobody is asked without a window.
void PrServidor::sinPreguntar()
{
    const QStringList revisar{"--revisar", "--servidor", Direccion()};
    const QString falta = Quorvex(revisar);
    QVERIFY2(falta.startsWith("1") && falta.contains(usuario + ": póngala en la variable PGPASSWORD"),
             qPrintable(falta));
    qputenv("PGPASSWORD", contrasena.toUtf8());
    QCOMPARE(Quorvex(revisar), "0No se encontró nada que corregir.\n");
    // With a window: dates are by the server's clock.
    const auto sesion = Entrar(Direccion("?options=-c%20TimeZone%3DAsia/Tokyo"));
    const QTime alla = QDateTime::currentDateTimeUtc().addSecs(9LL * 3600).time();
    QVERIFY(sesion->Operador() == usuario && qAbs(sesion->Ahora().time().secsTo(alla)) < 30);
    qunsetenv("PGPASSWORD");
    QFile archivo(carpeta.filePath("contrasenas"));
    QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    archivo.write(("*:*:*:" + usuario + ":" + QString(contrasena).replace('\\', "\\\\") + "\n").toUtf8());
    archivo.close();
    QCOMPARE(Quorvex(revisar), "0No se encontró nada que corregir.\n");
    archivo.remove();
}

// Servers that say nothing, and that cannot encrypt. No dialog asks for a password then: an unexpected one would hang
// the test.
void PrServidor::rechazos()
{
    const auto rechazo = [](int puerto, const QString &opciones) {
        return Rechazo(QString("postgresql://ana@127.0.0.1:%1/plan?%2").arg(QString::number(puerto), opciones));
    };
    const QString negado = "No se pudo entrar a la base de datos «plan» de 127.0.0.1.|";
    QTcpServer callado;
    QVERIFY(callado.listen(QHostAddress::LocalHost));
    const QString silencio = rechazo(callado.serverPort(), "connect_timeout=2");
    QVERIFY2(silencio.startsWith(negado) && silencio.contains("timeout expired"), qPrintable(silencio));
    const QString abierto = rechazo(qEnvironmentVariableIntValue("QVX_PRUEBA_PUERTO"), "sslmode=require");
    QVERIFY2(abierto.startsWith(negado) && abierto.contains("does not support SSL"), qPrintable(abierto));
}

// The window says which database it shows.
void PrServidor::barra()
{
    qputenv("PGPASSWORD", contrasena.toUtf8());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta.path()));
    const QString archivo = carpeta.filePath("plan.db");
    for (const auto &[linea, nombre] :
         {qMakePair(QStringList{"--servidor", Direccion()}, qvx::Servidor(Direccion()).Nombre()),
          {QStringList{"--base-datos", archivo, "--operador", "mlopez"}, archivo}}) {
        QStringList rotulos;
        QTimer::singleShot(0, [&] {
            for (const QWidget *ventana : QApplication::topLevelWidgets())
                for (const QLabel *rotulo : ventana->findChildren<QLabel *>())
                    rotulos.append(rotulo->text());
            QApplication::closeAllWindows();
        });
        QCOMPARE(Mostrar(Argumentos::Leer(QStringList{"quorvex"} + linea)), 0);
        QVERIFY2(rotulos.contains(nombre), qPrintable(rotulos.join('|')));
    }
}

PRUEBA_MAIN(PrServidor)
#include "pr_servidor.moc"
