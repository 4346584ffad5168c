#include "app/Acceso.h"
#include "app/Argumentos.h"
#include "app/Escritorio.h"
#include "app/InteraccionDelEscritorio.h"
#include "app/Ordenes.h"
#include "app/VentanaPrincipal.h"
#include "controls/ListView.h"
#include "controls/TreeView.h"
#include "data/Conexion.h"
#include "data/Texto.h"
#include "session/Sesion.h"
#include "support/Archivos.h"
#include "support/Cluster.h"
#include "support/Escenario.h"
#include "support/Procesos.h"
#include "support/Tabla.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>

// The shared server: signing in to it, the schema as its administrator makes it, and what planners, readers and
// strangers may do with it.
class PrServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void direcciones();
    void lectura();
    void preguntar();
    void sinPreguntar();
    void rechazos();
    void barra();
    void quienCrea();
    void otraVersion();
    void tablas();
    void prohibido();
    void firmas();
    void actualizar();
    void actualizarConGente();
    void ordenes();

private:
    QString Direccion(const QString &opciones = {}, const QString &equipo = cluster::Loopback) const
    {
        return cluster::Direccion(usuario, base, equipo, opciones);
    }
    std::unique_ptr<qvx::Sesion> Entrar(const QString &direccion);

    QTemporaryDir carpeta;
    QString base = cluster::NombreNuevo("plan");   // with examples
    QString usuario = cluster::NombreNuevo("ana"); // a planner
    QString lector = cluster::NombreNuevo("leo");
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

const QString SinPermiso = "42501";

QStringList CrearEn(const QString &base, const QString &usuario = "postgres")
{
    return {"--crear-esquema", "--servidor", cluster::Direccion(usuario, base)};
}

// A database as a version left it, with what planners may have put into it.
QString Vieja(int version = 2)
{
    QString nombre = cluster::NombreNuevo("vieja");
    cluster::Super("CREATE DATABASE " + nombre);
    cluster::Super(QString::fromUtf8(Contenido(CARPETA_DATOS + QString("/version_%1.postgres.sql").arg(version))),
                   nombre);
    return nombre;
}

// A database as the server writes it down: its objects, who may do what with them, and its rows, or some of it.
QString Volcado(const QString &base, const QStringList &opciones)
{
    QProcess programa;
    programa.start("pg_dump", opciones + QStringList(cluster::Direccion("postgres", base)));
    programa.waitForFinished();
    QStringList renglones = QString::fromUtf8(programa.readAll()).replace(base, "base").split('\n');
    renglones.removeIf([](const QString &renglon) { return renglon.contains("restrict "); }); // a new word each time
    return renglones.join('\n');
}

// The rows of the tables that version 2 has, but for what an upgrade changes.
QString FilasDeDos(const QString &base)
{
    QStringList opciones{"-a"};
    for (const char *nueva : {"esquema", "consulta", "plan_reserva", "catalogo_cambio", "operacion*", "historia_*",
                              "programa_*", "ajuste_planta", "desenlace"})
        opciones << "-T" << QString("dbo.") + nueva;
    return Volcado(base, opciones);
}

QStringList ActualizarEn(const QString &base, const QString &usuario = "postgres", const QString &opciones = {})
{
    return {"--actualizar-esquema", "--servidor", cluster::Direccion(usuario, base, {}, opciones)};
}

} // namespace

void PrServidor::initTestCase()
{
    cluster::Super("CREATE DATABASE " + base);
    const QString creado = Quorvex(CrearEn(base) + QStringList{"--con-ejemplos"});
    QVERIFY2(creado.startsWith("0Se creó el esquema "), qPrintable(creado));
    const QString antes = Volcado(base, {"-C"});
    QVERIFY(antes.contains("CHILLER"));
    QCOMPARE(Quorvex(CrearEn(base) + QStringList{"--con-ejemplos"}), "0El esquema ya está al día.\n");
    QCOMPARE(Volcado(base, {"-C"}), antes);
    cluster::Super("CREATE ROLE " + lector + " LOGIN IN ROLE quorvex_lectores");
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
    QCOMPARE(qvx::Servidor("postgresql://ana@uno,dos:77/plan").Equipo(), "uno, dos:77");
    QCOMPARE(qvx::Servidor("postgresql://ana@uno,dos/plan").Nombre(), "«plan» de uno, dos");
    // The reading of a meter is a programme's.
    QCOMPARE(error("--lectura"), "--lectura necesita --servidor.");
    QCOMPARE(error("--crear-esquema --lectura --servidor postgresql://ana@uno/plan"),
             "--crear-esquema cambia el esquema, y con --lectura nada se cambia.");
    QVERIFY(!Argumentos::Leer({"quorvex", "--servidor", "postgresql://ana@uno/plan", "--programa", "0001", "a.csv",
                               "--desde", "2026-12-31", "--lectura", "HR=8"})
                 .lectura);
}

// Only to look: no command that changes anything is offered, here or in a form, and what a key asks for all the same
// is refused before anybody is asked.
void PrServidor::lectura()
{
    qputenv("PGPASSWORD", contrasena.toUtf8());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta.path()));
    const Argumentos argumentos =
        Argumentos::Leer({"quorvex", "--lectura", "--servidor", Direccion(), "--tipo-equipo", "0001"});
    Escritorio escritorio;
    escritorio.Empezar(argumentos, AbrirBaseConVentana(argumentos), std::make_unique<InteraccionDelEscritorio>());
    VentanaPrincipal &ventana = *escritorio.Ventana();
    auto &arbol = En<comunesQVX::TreeView>(ventana, "tvPartes");
    auto &lista = En<comunesQVX::ListView>(ventana, "lvServicios");
    QTRY_VERIFY(arbol.Count() > 1);
    const auto ofrecidas = [](const QWidget &barra) {
        QStringList nombres;
        for (const QAction *orden : barra.actions())
            if (orden->isVisible() && orden->isEnabled() && !orden->text().isEmpty())
                nombres.append(orden->text());
        return nombres.join(',');
    };
    const auto &barra = En<QWidget>(ventana, "Controles");
    const QStringList servicio =
        cluster::Super("SELECT Tep_ID || ' ' || Pm_ID FROM dbo.Plan_Mantenimiento WHERE Te_Cve_Tipo_Equipo = '0001' "
                       "ORDER BY 1 LIMIT 1",
                       base)
            .split(' ');
    ElegirNodo(arbol, "N0000");
    QCOMPARE(ofrecidas(barra), "Exportar XML,Cerrar");
    ElegirNodo(arbol, "N" + servicio.constFirst());
    QCOMPARE(ofrecidas(barra), "Editar,Información,Cerrar");
    const auto elegir = [&] {
        lista.setFocus();
        lista.setCurrentItem(lista.findItems(servicio.constLast(), Qt::MatchExactly).constFirst());
    };
    elegir();
    EnElDialogo([&](QWidget &editor) {
        QCOMPARE(ofrecidas(En<QWidget>(editor, "Controles1")), "Cancelar");
        editor.close();
    });
    QTest::keyClick(&lista, Qt::Key_Return);
    elegir();
    QString dicho;
    EnElDialogo([&](QWidget &aviso) {
        dicho = dynamic_cast<QMessageBox &>(aviso).text();
        aviso.close();
    });
    QTest::keyClick(&lista, Qt::Key_Delete);
    QCOMPARE(dicho, "Esta sesión puede mirar, no cambiar: no se hizo nada.");
    const QString negado = Quorvex({"--lectura", "--servidor", Direccion(), "--actualizar-costos", "--si"});
    QVERIFY2(negado.startsWith("1") && negado.contains("Aquí solo se puede mirar"), qPrintable(negado));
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
    QVERIFY(!Contenido(carpeta.filePath("traza")).contains("clave_"));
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
    const QString archivo =
        Poner(carpeta.filePath("contrasenas"),
              ("*:*:*:" + usuario + ":" + QString(contrasena).replace('\\', "\\\\") + "\n").toUtf8());
    QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(Quorvex(revisar), "0No se encontró nada que corregir.\n");
    QFile::remove(archivo);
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

// The owner of a database may, for the roles are there. Somebody else could not take the right to temporary tables from
// planners: that leaves nothing.
void PrServidor::quienCrea()
{
    const QString usuario = cluster::NombreNuevo("jefa");
    const QString propia = cluster::NombreNuevo("propia");
    const QString ajena = cluster::NombreNuevo("ajena");
    cluster::Super("CREATE ROLE " + usuario + " LOGIN");
    cluster::Super("CREATE DATABASE " + propia + " OWNER " + usuario);
    cluster::Super("CREATE DATABASE " + ajena);
    cluster::Super("GRANT CREATE ON DATABASE " + ajena + " TO " + usuario);
    QVERIFY(Quorvex(CrearEn(propia, usuario)).startsWith("0"));
    const QString negado = Quorvex(CrearEn(ajena, usuario));
    QVERIFY2(negado.startsWith("1") && negado.contains("no deja crear el esquema al usuario "), qPrintable(negado));
    QCOMPARE(cluster::Super("SELECT to_regnamespace('dbo') IS NOT NULL", ajena), "false");
    // One who has no rights at all.
    const QString extrana = Quorvex({"--revisar", "--servidor", cluster::Direccion(usuario, base)});
    QVERIFY2(extrana.contains("permission denied for database \"" + base), qPrintable(extrana));
}

void PrServidor::otraVersion()
{
    for (const auto &[cambio, motivo] :
         {qMakePair("UPDATE dbo.Esquema SET Es_Version = Es_Version + 1", "es de una versión más reciente de Quorvex"),
          qMakePair("UPDATE dbo.Esquema SET Es_Version = 1",
                    "es de una versión de Quorvex que este programa ya no lee"),
          qMakePair("DROP TABLE dbo.Esquema", "no tiene el esquema de Quorvex.")}) {
        const QString copia = cluster::NombreNuevo("copia");
        cluster::Super("CREATE DATABASE " + copia + " TEMPLATE " + base);
        cluster::Super(cambio, copia);
        const QString dicho = Quorvex({"--revisar", "--servidor", cluster::Direccion(usuario, copia)});
        QVERIFY2(dicho.startsWith("1") && dicho.contains(motivo), qPrintable(dicho));
        QVERIFY(Quorvex(CrearEn(copia)).startsWith("1")); // what is there is not built over
    }
}

// Planners write the plan and add to the logs; the catalogues are others'.
void PrServidor::tablas()
{
    const QString plan = "plan_mantenimiento plan_mantenimiento_detalle ";
    const QString programa = "programa_capacidad programa_festivo programa_incluido programa_tipo programa_uso ";
    const QString todas =
        "ajuste_planta catalogo_cambio consulta esquema formato_clave historia_linea historia_parte historia_servicio "
        "operacion operacion_deshecha operacion_plan "
        + plan + "prioridad_servicio producto " + programa
        + "tipo_equipo tipo_equipo_parte tipo_gasto tipo_servicio unidad";
    const QString nuevas = "ajuste_planta " + plan + programa + "tipo_equipo_parte";
    const QString catalogos = "prioridad_servicio producto tipo_equipo tipo_gasto tipo_servicio unidad";
    const QString todasYRegistro = QString(todas).replace("tipo_equipo ", "registro_cambio tipo_equipo ");
    for (const auto &[derecho, planificadores, catalogadores, lectores] : QList<std::array<QString, 4>>{
             {"SELECT", todas, todasYRegistro, todas},
             {"INSERT", nuevas, catalogos, ""},
             {"UPDATE", "ajuste_planta " + plan + "programa_tipo tipo_equipo_parte", "",
              ""}, // of a catalogue all but the key
             {"DELETE", plan + QString(programa).remove("programa_tipo ") + "tipo_equipo_parte", catalogos, ""},
             {"TRUNCATE", "", "", ""},
             {"TRIGGER", "", "", ""},
             {"REFERENCES", "", "", ""}})
        for (const auto &[quien, esperadas] :
             {qMakePair(usuario, planificadores), {QString("quorvex_catalogos"), catalogadores}, {lector, lectores}})
            QCOMPARE(cluster::Super("SELECT string_agg(relname, ' ' ORDER BY relname) FROM pg_class WHERE relnamespace "
                                    "= 'dbo'::regnamespace AND relkind = 'r' AND relname <> 'plan_reserva' AND "
                                    "has_table_privilege('"
                                        + quien + "', oid, '" + derecho + "')",
                                    base),
                     esperadas);
}

void PrServidor::prohibido()
{
    for (const char *orden :
         {"CREATE TABLE dbo.suya (n int)", "CREATE TABLE public.suya (n int)", "CREATE TEMP TABLE suya (n int)",
          "CREATE SCHEMA suyo", "CREATE FUNCTION dbo.suya() RETURNS int LANGUAGE sql RETURN 1",
          "CREATE OR REPLACE FUNCTION dbo.Sellar_Version() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NEW; END'",
          "DROP SCHEMA dbo CASCADE", "SET ROLE postgres", "SELECT pg_read_file('/etc/passwd')",
          "COPY (SELECT 1) TO PROGRAM 'true'", "GRANT quorvex_planificadores TO postgres", "SELECT lo_create(0)",
          "SELECT lo_from_bytea(0, 'x')", "SELECT pg_advisory_lock(1)",
          "INSERT INTO Bitacora (Bi_ID, Bi_Tabla, Bi_Clave, Bi_Accion, Bi_Oper, Bi_Fecha) OVERRIDING SYSTEM VALUE "
          "VALUES (9, 'a', 'b', 'c', 'd', 'e')",
          "DELETE FROM Bitacora", "SELECT setval('bitacora_bi_id_seq', 1)",
          "UPDATE Plan_Reserva SET "
          "Te_Cve_Tipo_Equipo = 'x'",
          "SELECT FROM Plan_Reserva FOR UPDATE"})
        for (const QString &usuario : {usuario, lector})
            QCOMPARE(orden + cluster::Codigo(usuario, base, orden), orden + SinPermiso);
    QCOMPARE(cluster::Codigo(lector, base, "SELECT Reservar_Plan('0001', false)"), SinPermiso);
    QCOMPARE(cluster::Codigo(usuario, base, "UPDATE Tipo_Equipo_Parte SET Tep_ID = '0000 ' WHERE Tep_ID = '0001'"),
             "23514");
    // A row for each key that somebody makes up would be nobody's to delete.
    QCOMPARE(cluster::Correr(usuario, base, "SELECT Reservar_Plan('inventada', true)"), "true");
    QCOMPARE(cluster::Super("SELECT count(*) FROM dbo.Plan_Reserva WHERE Te_Cve_Tipo_Equipo = 'inventada'", base), "0");
    QVERIFY(cluster::Super("SHOW temp_file_limit", base) != "-1");
    // Nobody who changes a row writes its version.
    cluster::Correr(usuario, base, "UPDATE Plan_Mantenimiento SET Version = 'suya', Version_Anterior = 'suya'");
    QCOMPARE(
        cluster::Super("SELECT count(*) FROM dbo.Plan_Mantenimiento WHERE 'suya' IN (Version, Version_Anterior)", base),
        "0");
}

// Whatever a planner writes into a log, and whatever time he says it is, the line is signed by him and dated by the
// database: in the server's zone, or in its own.
void PrServidor::firmas()
{
    const QString servidor = cluster::Super("SHOW log_timezone");
    for (const QString &zona : {servidor, QString("Asia/Tokyo")}) {
        if (zona != servidor)
            cluster::Super("ALTER DATABASE " + base + " SET TimeZone = '" + zona + "'");
        cluster::Correr(
            usuario, base,
            "SET TimeZone = '-100'; INSERT INTO Registro_Cambio (Rc_Tabla, Rc_Clave, Rc_Oper, Rc_Fecha) VALUES "
            "('a', 'b', 'jefa', '1999-01-01 00:00:00'); INSERT INTO Bitacora (Bi_Tabla, Bi_Clave, "
            "Bi_Accion, Bi_Oper, Bi_Fecha) VALUES ('a', 'b', 'c', 'jefa', '1999-01-01 00:00:00')");
        QCOMPARE(
            cluster::Super("SELECT string_agg(oper || ' ' || (CAST(fecha AS timestamp) AT TIME ZONE '" + zona
                               + "' - now() BETWEEN '-30 s' AND '30 s'), ' ') FROM ((SELECT Rc_Oper, Rc_Fecha FROM "
                                 "dbo.Registro_Cambio ORDER BY Rc_ID DESC LIMIT 1) UNION ALL (SELECT Bi_Oper, "
                                 "Bi_Fecha FROM dbo.Bitacora ORDER BY Bi_ID DESC LIMIT 1)) AS t (oper, fecha)",
                           base),
            usuario + " true " + usuario + " true");
    }
}

// No row changes, and objects and rights are those of a new database; who may not do it, and a step that fails, leave
// it as it was.
void PrServidor::actualizar()
{
    const QString vieja = Vieja();
    const QString antes = FilasDeDos(vieja);
    const QString mirar = Quorvex({"--revisar", "--servidor", cluster::Direccion(usuario, vieja)});
    const QString actual = QString::number(qvx::VersionEsquema);
    QVERIFY2(mirar.contains("es de la versión 2 de Quorvex y este programa usa la " + actual
                            + ": su administrador la actualiza con --actualizar-esquema."),
             qPrintable(mirar));
    const QString negado = Quorvex(ActualizarEn(vieja, usuario));
    QVERIFY2(negado.startsWith("1") && negado.contains(": lo hace su dueño, postgres."), qPrintable(negado));
    cluster::Super("CREATE FUNCTION dbo.Rechazar_Programa() RETURNS int LANGUAGE sql RETURN 1", vieja); // the last one
    const QString fallida = Quorvex(ActualizarEn(vieja));
    QVERIFY2(fallida.startsWith("1") && fallida.contains("quedó como estaba."), qPrintable(fallida));
    QCOMPARE(cluster::Super("SELECT Es_Version || coalesce(to_regclass('dbo.plan_reserva')::text, '') FROM dbo.Esquema",
                            vieja),
             "2");
    cluster::Super("DROP FUNCTION dbo.Rechazar_Programa", vieja);
    const QString hecho = Quorvex(ActualizarEn(vieja));
    QVERIFY2(hecho.startsWith("0Se actualizó el esquema ")
                 && hecho.contains(", de la versión 2 a la " + actual + ".\n"),
             qPrintable(hecho));
    QCOMPARE(FilasDeDos(vieja), antes);
    QCOMPARE(Quorvex(ActualizarEn(vieja)), "0El esquema ya está al día. Se repusieron los permisos de los roles.\n");
    const QString nueva = cluster::NombreNuevo("nueva");
    cluster::Super("CREATE DATABASE " + nueva);
    QVERIFY(Quorvex(CrearEn(nueva)).startsWith("0"));
    QCOMPARE(Volcado(vieja, {"-C", "-s"}), Volcado(nueva, {"-C", "-s"}));
    const QString cuatro = Vieja(4);
    const QString deCuatro = FilasDeDos(cuatro);
    QVERIFY(Quorvex(ActualizarEn(cuatro)).startsWith("0Se actualizó el esquema "));
    QCOMPARE(FilasDeDos(cuatro), deCuatro);
    QCOMPARE(Volcado(cuatro, {"-C", "-s"}), Volcado(nueva, {"-C", "-s"}));
    const QString texto = "SELECT Co_Texto FROM dbo.Consulta WHERE Co_Nombre = 'PLAN_MANTENIMIENTO'";
    QCOMPARE(cluster::Super(texto, vieja), cluster::Super(texto, nueva));
    // An administrator's own query stays.
    const QString propia = Vieja();
    cluster::Super("UPDATE dbo.Consulta SET Co_Texto = 'SELECT 1 -- suya' WHERE Co_Nombre = 'PLAN_MANTENIMIENTO'",
                   propia);
    QVERIFY(Quorvex(ActualizarEn(propia)).startsWith("0Se actualizó"));
    QCOMPARE(cluster::Super(texto, propia), "SELECT 1 -- suya");
}

// Whoever is saving is waited for; whoever opened the database with the old program is told before he saves, and
// reads on.
void PrServidor::actualizarConGente()
{
    const QString vieja = Vieja();
    const QString antes = FilasDeDos(vieja);
    const qvx::Servidor suyo(cluster::Direccion(usuario, vieja, {}, "?options=-c%20quorvex.esquema%3D2"));
    QString dicho;
    qvx::BaseAbierta gente(suyo.Controlador(), [&](const QSqlError &error) { dicho = error.databaseText(); });
    const QString cambio = "UPDATE Tipo_Equipo_Parte SET Tep_Descripcion = 'OTRA' WHERE Tep_ID = '0001'";
    gente.Ejecutar("PREPARE mirar AS SELECT * FROM Tipo_Equipo_Parte");
    gente.Ejecutar("BEGIN");
    gente.Ejecutar(cambio);
    const QString ocupada = Quorvex(ActualizarEn(vieja, "postgres", "?options=-c%20lock_timeout%3D500"));
    QVERIFY2(ocupada.startsWith("1") && ocupada.contains("quedó como estaba. Otra persona"), qPrintable(ocupada));
    gente.Ejecutar("ROLLBACK");
    QCOMPARE(dicho, "");
    QVERIFY(Quorvex(ActualizarEn(vieja)).startsWith("0Se actualizó"));
    gente.Ejecutar("EXECUTE mirar");
    QCOMPARE(dicho, "");
    gente.Ejecutar(cambio);
    QVERIFY2(dicho.contains("es ahora de otra versión de Quorvex"), qPrintable(dicho));
    QCOMPARE(FilasDeDos(vieja), antes);
}

// The commands without a window. A reader sees what a planner sees, through the screen's own statements, and changes
// nothing.
void PrServidor::ordenes()
{
    const QTemporaryDir carpeta;
    const auto correr = [&](const QString &usuario, const QStringList &orden) {
        return Quorvex(orden + QStringList{"--servidor", cluster::Direccion(usuario, base)});
    };
    QStringList documentos;
    for (const QString &usuario : {usuario, lector}) {
        const QString dicho = correr(usuario, {"--exportar", "0001", carpeta.filePath(usuario)});
        QVERIFY2(dicho.startsWith("0"), qPrintable(dicho));
        documentos.append(QString::fromUtf8(Contenido(carpeta.filePath(usuario))));
        QCOMPARE(correr(usuario, {"--revisar"}), "0No se encontró nada que corregir.\n");
    }
    QVERIFY(documentos.constFirst().contains("Mantenimiento"));
    QCOMPARE(documentos.constLast(), documentos.constFirst());

    const QString plan = "SELECT string_agg(p::text, '') FROM dbo.Plan_Mantenimiento p";
    const QString antes = cluster::Super(plan, base);
    const QStringList importar{"--importar", carpeta.filePath(lector), "--si"};
    const QString negado = correr(lector, importar);
    QVERIFY2(negado.startsWith("1") && negado.contains("permission denied"), qPrintable(negado));
    QCOMPARE(cluster::Super(plan, base), antes);
    QVERIFY(correr(usuario, importar).startsWith("0"));
    QVERIFY(cluster::Super(plan, base) != antes);
}

PRUEBA(PrServidor)
#include "pr_servidor.moc"
