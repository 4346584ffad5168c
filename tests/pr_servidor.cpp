#include "app/Acceso.h"
#include "app/Argumentos.h"
#include "data/Conexion.h"
#include "session/Sesion.h"
#include "support/Cluster.h"
#include "support/Escenario.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimeZone>
#include <netinet/in.h>
#include <sys/socket.h>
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
    void cancelar();
    void sinPreguntar();
    void ventana();
    void rechazos_data();
    void rechazos();
    void certificados_data();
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

// A server on the loopback that answers each who connects with the same octets, or with nothing.
class Falso
{
public:
    explicit Falso(QByteArray respuesta_) : respuesta(std::move(respuesta_))
    {
        sockaddr_in lugar{};
        lugar.sin_family = AF_INET;
        lugar.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof lugar;
        auto *direccion = reinterpret_cast<sockaddr *>(&lugar);
        if (bind(oyente, direccion, largo) != 0 || listen(oyente, 5) != 0
            || getsockname(oyente, direccion, &largo) != 0)
            qFatal("Sin puerto");
        puerto = ntohs(lugar.sin_port);
        hilo = std::thread([this] { Atender(); });
    }
    ~Falso()
    {
        shutdown(oyente, SHUT_RDWR);
        hilo.join();
        close(oyente);
    }
    Falso(const Falso &) = delete;
    Falso &operator=(const Falso &) = delete;

    int puerto = 0;

private:
    void Atender() const
    {
        for (int enlace = accept(oyente, nullptr, nullptr); enlace >= 0; enlace = accept(oyente, nullptr, nullptr)) {
            char pedido[512];
            if (read(enlace, pedido, sizeof pedido) > 0 && !respuesta.isEmpty())
                send(enlace, respuesta.constData(), static_cast<std::size_t>(respuesta.size()), MSG_NOSIGNAL);
            while (respuesta.isEmpty() && read(enlace, pedido, sizeof pedido) > 0) { // until the other gives up
            }
            close(enlace);
        }
    }

    QByteArray respuesta;
    int oyente = socket(AF_INET, SOCK_STREAM, 0);
    std::thread hilo;
};

// Certificates for the loopback's address, each its own root, and the server with the first of them.
void PonerTls(const QString &lugar)
{
    if (cluster::Super("SHOW ssl") == "on")
        return;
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
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("error");
    const auto fila = [](const char *linea, const char *error) { QTest::newRow(linea) << linea << error; };
    const char *contrasena = "La dirección del servidor no puede llevar la contraseña.";
    const char *operador = "El nombre del operador debe tener de 1 a 50 caracteres, sin comillas.";
    fila("--servidor postgresql://ana@servidor:5433/plan?sslmode=verify-full", "");
    fila("--servidor postgres://ana@[::1]:5433/plan?application_name=a@b:c@d", "");
    fila("--servidor postgresql://servidor:5432/plan?user=ana@taller", "");
    fila("--servidor postgresql://mar%C3%ADa%20j@%2Ftmp/plan%3Bnuevo", "");
    fila("--servidor postgresql://ana@a:1,b:2/plan --tipo-equipo 0001", "");
    fila("--servidor postgresql://ana:secreto@servidor/plan", contrasena);
    fila("--servidor postgresql://ana:sec/reto@servidor/plan", contrasena);
    fila("--servidor postgresql://ana:secreto%zz@[servidor/plan", contrasena);
    fila("--servidor postgresql://ana@servidor/plan?sslmode=require&password=secreto", contrasena);
    fila("--servidor postgresql://ana@servidor/plan?pass%77ord=secreto", contrasena);
    fila("--servidor postgresql://ana@servidor/plan?sslpassword=secreto", contrasena);
    fila("postgresql://ana:secreto@servidor/plan", "La dirección del servidor va después de --servidor.");
    fila("--servidor postgresql://ana@servidor", "La dirección del servidor no dice qué base de datos.");
    fila("--servidor mysql://ana:secreto2@servidor/plan", contrasena);
    fila("--servidor host=servidor:password=secreto", "La dirección del servidor es postgresql://USUARIO@EQUIPO:PUE");
    fila("--servidor postgresql://ana@servidor/plan?otra=1", "La dirección del servidor no es válida: ");
    fila("--servidor postgresql://an%27a@servidor/plan", operador);
    fila("--servidor postgresql://an%0Aa@servidor/plan", operador);
    fila("--servidor postgresql://ana@servidor/plan --base-datos plan.db", "--servidor y --base-datos no van juntos.");
    fila("--servidor postgresql://ana@servidor/plan --operador ana", "--operador no va con --servidor");
    fila("--crear-esquema", "--crear-esquema necesita --servidor.");
    fila("--crear-esquema --servidor postgresql://ana@servidor/plan --revisar", "--crear-esquema va sin otra orden");
    fila("--con-ejemplos --servidor postgresql://ana@servidor/plan", "--con-ejemplos solo va con --crear-esquema.");
}

void PrServidor::direcciones()
{
    QFETCH(QString, linea);
    QFETCH(QString, error);
    const Argumentos argumentos = Argumentos::Leer(("quorvex " + linea).split(' '));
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
}

void PrServidor::cancelar()
{
    bool preguntado = false;
    EnElDialogo([&](QWidget &dialogo) {
        preguntado = true;
        QVERIFY(!dialogo.findChild<QLabel *>("lblMotivo")->isVisible()); // nothing was refused yet
        QTest::keyClick(&dialogo, Qt::Key_Escape);
    });
    QVERIFY(!Entrar(Direccion()));
    QVERIFY(preguntado);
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
    QCOMPARE(Entrar(Direccion())->Operador(), usuario);
    qunsetenv("PGPASSWORD");
    QFile archivo(carpeta.filePath("contrasenas"));
    QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    archivo.write(("*:*:*:" + usuario + ":" + QString(contrasena).replace('\\', "\\\\") + "\n").toUtf8());
    archivo.close();
    QCOMPARE(revisar(), "0No se encontró nada que corregir.\n");
}

// The program with its window: the server's user signs, by the server's clock.
void PrServidor::ventana()
{
    qputenv("PGPASSWORD", contrasena.toUtf8());
    const auto sesion = Entrar(Direccion("?options=-c%20TimeZone%3DAsia/Tokyo"));
    const QDateTime hora = sesion->Ahora();
    const QDateTime alla = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Tokyo"));
    QVERIFY2(qAbs(hora.time().secsTo(alla.time())) < 30, qPrintable(hora.toString()));

    const QString traza = carpeta.filePath("traza_ventana");
    QProcess programa;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("QVX_TRAZA", traza);
    programa.setProcessEnvironment(entorno);
    programa.start(PROGRAMA_QUORVEX, {"--servidor", Direccion(), "--tipo-equipo", "0001"});
    QFile archivo(traza);
    QByteArray leido;
    const auto leer = [&] {
        if (archivo.isOpen() || archivo.open(QIODevice::ReadOnly))
            leido += archivo.readAll();
        return leido;
    };
    QTRY_VERIFY_WITH_TIMEOUT(leer().contains("Tipo_Equipo_Parte"), 20000);
    QCOMPARE(cluster::Super("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'quorvex' AND usename = '"
                            + usuario + "'"),
             "2");
    programa.terminate();
    QVERIFY(programa.waitForFinished());
    QVERIFY(!leido.contains("clave_") && !programa.readAllStandardError().contains("clave_"));
}

void PrServidor::rechazos_data()
{
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QString>("opciones");
    QTest::addColumn<QString>("detalles");
    QTest::newRow("nadie") << QByteArray("-") << ""
                           << "Connection refused";
    QTest::newRow("callado") << QByteArray() << "?connect_timeout=2"
                             << "timeout expired";
    QTest::newRow("otro servicio") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << ""
                                   << "invalid response to SSL";
    QTest::newRow("otro servicio sin TLS") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << "?sslmode=disable"
                                           << "expected authentication request from server";
    QTest::newRow("basura") << QByteArray(100000, '\xff') << "?sslmode=disable"
                            << "expected authentication request";
    QTest::newRow("se despide") << QByteArray("N") << ""
                                << "server closed the connection";
    QTest::newRow("sin TLS") << QByteArray("N") << "?sslmode=require"
                             << "server does not support SSL";
}

// No dialog asks for a password then: an unexpected one would hang the test.
void PrServidor::rechazos()
{
    QFETCH(QByteArray, respuesta);
    QFETCH(QString, opciones);
    QFETCH(QString, detalles);
    int puerto = 0;
    auto falso = std::make_unique<Falso>(respuesta);
    puerto = falso->puerto;
    if (respuesta == "-")
        falso.reset();
    const QString rechazo =
        Rechazo(QString("postgresql://ana@127.0.0.1:%1/plan%2").arg(QString::number(puerto), opciones));
    QVERIFY2(rechazo.startsWith("No se pudo entrar a la base de datos «plan» de 127.0.0.1.|"), qPrintable(rechazo));
    QVERIFY2(rechazo.contains(detalles), qPrintable(rechazo));
}

void PrServidor::certificados_data()
{
    QTest::addColumn<QString>("equipo");
    QTest::addColumn<QString>("opciones");
    QTest::addColumn<QString>("detalles");
    QTest::newRow("el suyo") << cluster::Loopback << "verify-full&sslrootcert=%1/suyo.crt"
                             << "";
    QTest::newRow("otro") << cluster::Loopback << "verify-full&sslrootcert=%1/otro.crt"
                          << "certificate verify failed";
    QTest::newRow("ninguno") << cluster::Loopback << "verify-full&sslrootcert=%1/no_hay.crt"
                             << "root certificate file";
    QTest::newRow("otro nombre") << "localhost"
                                 << "verify-full&sslrootcert=%1/suyo.crt"
                                 << "does not match host name \"localhost\"";
    QTest::newRow("sin revisar el nombre") << "localhost"
                                           << "verify-ca&sslrootcert=%1/suyo.crt"
                                           << "";
}

void PrServidor::certificados()
{
    QFETCH(QString, equipo);
    QFETCH(QString, opciones);
    QFETCH(QString, detalles);
    const QString lugar = qEnvironmentVariable("QVX_PRUEBA_SERVIDOR");
    PonerTls(lugar);
    qputenv("PGPASSWORD", contrasena.toUtf8());
    const QString direccion = Direccion("?sslmode=" + opciones.arg(lugar), equipo);
    if (!detalles.isEmpty()) {
        const QString rechazo = Rechazo(direccion);
        QVERIFY2(rechazo.contains(detalles), qPrintable(rechazo));
        return;
    }
    const auto sesion = Entrar(direccion);
    QVERIFY(sesion);
    QCOMPARE(cluster::Super("SELECT string_agg(CAST(ssl AS text), ',') FROM pg_stat_ssl JOIN pg_stat_activity USING "
                            "(pid) WHERE usename = '"
                            + usuario + "'"),
             "true");
}

PRUEBA_MAIN(PrServidor)
#include "pr_servidor.moc"
