#include "app/Acceso.h"
#include "app/Argumentos.h"
#include "data/Conexion.h"
#include "session/Sesion.h"
#include "support/Cluster.h"
#include "support/Escenario.h"
#include "support/Tabla.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Signing in at the shared server: the address, the password, what the server refuses and who it is.
class PrServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void direcciones_data();
    void direcciones();
    void preguntar();
    void sinPreguntar();
    void rechazos_data();
    void rechazos();
    void certificados();
    void cleanupTestCase();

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
    Argumentos argumentos = Argumentos::Leer({"quorvex", "--servidor", direccion});
    if (!argumentos.error.isEmpty())
        qFatal("%s", qPrintable(argumentos.error));
    return argumentos;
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

// A server on the loopback that answers the first who connects with these octets, or with nothing until the other gives
// up; "-" is nobody.
class Falso
{
public:
    explicit Falso(const QByteArray &respuesta)
    {
        std::promise<int> listo;
        hilo = std::thread([&listo, respuesta] {
            QTcpServer oyente;
            oyente.listen(QHostAddress::LocalHost);
            const int suyo = oyente.serverPort();
            if (respuesta == "-")
                oyente.close();
            listo.set_value(suyo); // from here on it is no longer there
            if (!oyente.waitForNewConnection(20000))
                return;
            QTcpSocket &enlace = *oyente.nextPendingConnection();
            enlace.waitForReadyRead(20000);
            enlace.write(respuesta);
            if (!respuesta.isEmpty())
                enlace.disconnectFromHost();
            if (enlace.state() != QAbstractSocket::UnconnectedState)
                enlace.waitForDisconnected(20000);
        });
        puerto = listo.get_future().get();
    }
    ~Falso() { hilo.join(); }
    Falso(const Falso &) = delete;
    Falso &operator=(const Falso &) = delete;

    int puerto = 0;

private:
    std::thread hilo;
};

// Certificates for the loopback's address, each its own root, and the server with the first of them.
void PonerTls(const QString &lugar)
{
    struct stat duena {
    };
    stat(qPrintable(lugar), &duena);
    for (const QString &nombre : {QString("suyo"), QString("otro")}) {
        const QString archivo = lugar + '/' + nombre;
        if (QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-batch", "-subj",
                                          "/CN=" + nombre, "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                          archivo + ".key", "-out", archivo + ".crt"})
            != 0)
            qFatal("openssl no hizo el certificado");
        if (chown(qPrintable(archivo + ".key"), duena.st_uid, duena.st_gid) != 0
            || chown(qPrintable(archivo + ".crt"), duena.st_uid, duena.st_gid) != 0)
            qFatal("El servidor no podría leer el certificado");
    }
    cluster::Super("ALTER SYSTEM SET ssl_cert_file = '" + lugar + "/suyo.crt'");
    cluster::Super("ALTER SYSTEM SET ssl_key_file = '" + lugar + "/suyo.key'");
    cluster::Super("ALTER SYSTEM SET ssl = on");
    cluster::Super("SELECT pg_reload_conf()");
    QTRY_COMPARE(cluster::Super("SHOW ssl"), "on");
}

} // namespace

void PrServidor::initTestCase()
{
    cluster::Super("CREATE DATABASE " + base);
    qvx::CrearEsquema(qvx::Servidor(cluster::Direccion("postgres", base)), false);
    QString citada = contrasena;
    cluster::Super("CREATE ROLE " + usuario + " LOGIN IN ROLE quorvex_planificadores PASSWORD '"
                   + citada.replace('\'', "''") + "'");
    qputenv("PGPASSFILE", QFile::encodeName(carpeta.filePath("contrasenas")));
    qputenv("QVX_TRAZA", QFile::encodeName(carpeta.filePath("traza")));
}

void PrServidor::cleanupTestCase()
{
    cluster::Super("DROP DATABASE " + base + " WITH (FORCE)");
    cluster::Super("DROP ROLE " + usuario);
}

void PrServidor::init()
{
    qunsetenv("PGPASSWORD");
    QFile::remove(carpeta.filePath("contrasenas"));
}

std::unique_ptr<qvx::Sesion> PrServidor::Entrar(const QString &direccion)
{
    const Argumentos argumentos = Leer(direccion);
    auto conexion = AbrirBaseConVentana(argumentos);
    return conexion ? IniciarSesion(argumentos, std::move(conexion), std::make_unique<PersonasDePrueba>()) : nullptr;
}

void PrServidor::direcciones_data()
{
    const Tabla<QString> tabla("error");
    const auto fila = [&](const char *linea, const char *error) { tabla(linea, error); };
    const char *contrasena = "La dirección del servidor no puede llevar la contraseña.";
    const char *operador = "El nombre del operador debe tener de 1 a 50 caracteres, sin comillas.";
    fila("--servidor postgresql://ana@servidor:5433/plan?sslmode=verify-full", "");
    fila("--servidor postgresql://servidor:5432/plan?user=ana@taller", "");
    fila("--servidor postgresql://mar%C3%ADa%20j@%2Ftmp/plan%3Bnuevo", "");
    fila("--servidor postgresql://ana:secreto@servidor/plan", contrasena);
    fila("--servidor postgresql://ana:secreto%zz@[servidor/plan", contrasena);
    fila("--servidor postgresql://ana@servidor/plan?sslmode=require&password=secreto", contrasena);
    fila("--servidor postgresql://ana@servidor/plan?pass%77ord=secreto", contrasena);
    fila("postgresql://ana:secreto@servidor/plan", "La dirección del servidor va después de --servidor.");
    fila("--servidor postgresql://ana@servidor", "La dirección del servidor no dice qué base de datos.");
    fila("--servidor host=servidor:password=secreto", "La dirección del servidor es postgresql://USUARIO@EQUIPO:PUE");
    fila("--servidor postgresql://ana@servidor/plan?otra=1", "La dirección del servidor no es válida: ");
    fila("--servidor postgresql://an%27a@servidor/plan", operador);
    fila("--servidor postgresql://ana@servidor/plan --base-datos plan.db", "--servidor y --base-datos no van juntos.");
    fila("--servidor postgresql://ana@servidor/plan --operador ana", "--operador no va con --servidor");
    fila("--crear-esquema --servidor postgresql://ana@servidor/plan --revisar", "--crear-esquema va sin otra orden");
    fila("--con-ejemplos --servidor postgresql://ana@servidor/plan", "--con-ejemplos solo va con --crear-esquema.");
}

void PrServidor::direcciones()
{
    QFETCH(QString, error);
    const Argumentos argumentos = Argumentos::Leer(QString("quorvex %1").arg(QTest::currentDataTag()).split(' '));
    QVERIFY2(error.isEmpty() ? argumentos.error.isEmpty() : argumentos.error.startsWith(error),
             qPrintable(argumentos.error));
    QVERIFY(!argumentos.error.contains("secreto"));
    if (error.isEmpty())
        QVERIFY(argumentos.servidor && argumentos.baseDatos.isEmpty() && argumentos.operador.isEmpty());
}

// Refused in the dialog until the password is right; then it is in nobody's hands but the connection's.
void PrServidor::preguntar()
{
    qputenv("PGPASSWORD", "ajena");
    EnElDialogo([&](QWidget &dialogo) {
        const auto texto = [&](const char *nombre) { return dialogo.findChild<QLabel *>(nombre)->text(); };
        auto &quien = *dialogo.findChild<QLineEdit *>("txtUsuario");
        auto &clave = *dialogo.findChild<QLineEdit *>("txtContrasena");
        const QString negado = "password authentication failed for user \"" + usuario + "\"";
        QCOMPARE(texto("lblNombreBase"), base);
        QCOMPARE(texto("lblNombreServidor"), cluster::Loopback + ":" + qEnvironmentVariable("QVX_PRUEBA_PUERTO"));
        QCOMPARE(quien.text(), usuario);
        QVERIFY(clave.hasFocus() && clave.echoMode() == QLineEdit::Password);
        QVERIFY2(texto("lblMotivo").contains(negado), qPrintable(texto("lblMotivo")));
        for (const QString &mala : {QString("mala"), contrasena + "x"}) {
            clave.insert(mala);
            QTest::keyClick(&clave, Qt::Key_Return);
            QVERIFY(dialogo.isVisible() && clave.text().isEmpty() && clave.hasFocus());
            QVERIFY2(texto("lblMotivo").contains(negado), qPrintable(texto("lblMotivo")));
            QVERIFY(!texto("lblMotivo").contains(mala));
        }
        QTest::keyClick(&clave, Qt::Key_Return); // PGPASSWORD does not stand in for one that was not typed
        QCOMPARE(texto("lblMotivo"), "Escriba la contraseña.");
        clave.setText(contrasena);
        quien.setText("o'brien");
        QTest::keyClick(&clave, Qt::Key_Return);
        QVERIFY(texto("lblMotivo").startsWith("El nombre del operador") && quien.hasFocus());
        quien.setText(usuario);
        QTest::keyClick(&dialogo, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!dialogo.isVisible());
    });
    auto sesion = Entrar(Direccion());
    QVERIFY(sesion);
    QCOMPARE(sesion->Operador(), usuario);
    // The server was restarted, or dropped the connection: the password need not be typed again.
    auto &conexion = sesion->Conexion();
    cluster::Super("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE usename = '" + usuario + "'");
    QCOMPARE(qvx::OperadorDelServidor(conexion), usuario);
    QFile traza(carpeta.filePath("traza"));
    QVERIFY(traza.open(QIODevice::ReadOnly));
    QVERIFY(!traza.readAll().contains("clave_"));

    qunsetenv("PGPASSWORD");
    bool preguntado = false;
    EnElDialogo([&](QWidget &dialogo) {
        preguntado = true;
        QVERIFY(!dialogo.findChild<QLabel *>("lblMotivo")->isVisible()); // nothing was refused yet
        QTest::keyClick(&dialogo, Qt::Key_Escape);
    });
    QVERIFY(!Entrar(Direccion()) && preguntado);
}

// From PGPASSWORD and from the password file, with a window and without one; and not at all where nobody is asked.
void PrServidor::sinPreguntar()
{
    const auto revisar = [&] {
        QProcess programa;
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(PROGRAMA_QUORVEX, {"--revisar", "--servidor", Direccion()});
        programa.waitForFinished(60000);
        return QString::number(programa.exitCode()) + QString::fromUtf8(programa.readAll());
    };
    const QString falta = revisar();
    QVERIFY2(falta.startsWith("1No se pudo entrar a la base de datos «" + base
                              + "» de 127.0.0.1.\nEl servidor pide la "
                                "contraseña de "
                              + usuario + ": póngala en la variable PGPASSWORD"),
             qPrintable(falta));
    qputenv("PGPASSWORD", "mala-clave");
    const QString mala = revisar();
    QVERIFY2(mala.startsWith("1No se pudo entrar") && mala.contains("authentication failed") && !mala.contains("mala-"),
             qPrintable(mala));
    qputenv("PGPASSWORD", contrasena.toUtf8());
    QCOMPARE(revisar(), "0No se encontró nada que corregir.\n");
    const auto sesion =
        Entrar(Direccion("?options=-c%20TimeZone%3DAsia/Tokyo")); // with a window: by the server's clock
    const QTime alla = QDateTime::currentDateTimeUtc().addSecs(9LL * 3600).time();
    QVERIFY(sesion->Operador() == usuario && qAbs(sesion->Ahora().time().secsTo(alla)) < 30);
    qunsetenv("PGPASSWORD");
    QFile archivo(carpeta.filePath("contrasenas"));
    QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    archivo.write(("*:*:*:" + usuario + ":" + QString(contrasena).replace('\\', "\\\\") + "\n").toUtf8());
    archivo.close();
    QCOMPARE(revisar(), "0No se encontró nada que corregir.\n");
}

void PrServidor::rechazos_data()
{
    const Tabla<QByteArray, QString, QString> fila("respuesta", "opciones", "detalles");
    fila("nadie", "-", "", "Connection refused");
    fila("callado", "", "?connect_timeout=2", "timeout expired");
    fila("otro servicio", "HTTP/1.1 400 Bad Request\r\n\r\n", "", "invalid response to SSL");
    fila("basura", QByteArray(100000, '\xff'), "?sslmode=disable", "expected authentication request");
    fila("sin TLS", "N", "?sslmode=require", "server does not support SSL");
}

// No dialog asks for a password then: an unexpected one would hang the test.
void PrServidor::rechazos()
{
    QFETCH(QByteArray, respuesta);
    QFETCH(QString, opciones);
    QFETCH(QString, detalles);
    const Falso falso(respuesta);
    const QString rechazo =
        Rechazo(QString("postgresql://ana@127.0.0.1:%1/plan%2").arg(QString::number(falso.puerto), opciones));
    QVERIFY2(rechazo.startsWith("No se pudo entrar a la base de datos «plan» de 127.0.0.1.|"), qPrintable(rechazo));
    QVERIFY2(rechazo.contains(detalles), qPrintable(rechazo));
}

// By sslmode, the certificate is looked at: the server's own, another one, and for another name.
void PrServidor::certificados()
{
    const QString lugar = qEnvironmentVariable("QVX_PRUEBA_SERVIDOR");
    PonerTls(lugar);
    qputenv("PGPASSWORD", contrasena.toUtf8());
    const auto direccion = [&](const QString &equipo, const QString &raiz) {
        return Direccion("?sslmode=verify-full&sslrootcert=" + lugar + raiz, equipo);
    };
    const QString otro = Rechazo(direccion(cluster::Loopback, "/otro.crt"));
    QVERIFY2(otro.contains("certificate verify failed"), qPrintable(otro));
    const QString otroNombre = Rechazo(direccion("localhost", "/suyo.crt"));
    QVERIFY2(otroNombre.contains("does not match host name \"localhost\""), qPrintable(otroNombre));
    const auto sesion = Entrar(direccion(cluster::Loopback, "/suyo.crt"));
    QVERIFY(sesion);
    QCOMPARE(cluster::Super("SELECT string_agg(CAST(ssl AS text), ',') FROM pg_stat_ssl JOIN pg_stat_activity USING "
                            "(pid) WHERE usename = '"
                            + usuario + "'"),
             "true");
}

PRUEBA_MAIN(PrServidor)
#include "pr_servidor.moc"
