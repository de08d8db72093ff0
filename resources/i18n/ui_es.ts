<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Términos y condiciones</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Suscríbete y juega</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>GUARDAR</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>ACTUALIZAR</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>EN MANTENIMIENTO</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>ACTUALIZAR</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Se requiere licencia</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALAR Y JUGAR</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>REINICIAR AHORA</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>RATÓN</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>TECLADO</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> Y </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Mando</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Juego en la nube</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Ejecuta juegos exigentes con&lt;br/&gt;casi cualquier dispositivo a mano</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Iniciar sesión con Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Iniciar sesión con Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>¿Eres nuevo en Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Crear una cuenta</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Tu correo electrónico no está verificado</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Credenciales incorrectas</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Error del servidor, inténtalo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Recordarme</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>¿Olvidaste tu contraseña?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Inicia sesión en tu cuenta</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>¿Tienes problemas?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>¿Olvidaste tu contraseña?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Introduce el correo electrónico asociado a tu cuenta.&lt;br/&gt;Te enviaremos un mensaje con instrucciones.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>El correo electrónico no es válido</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>No se pudo enviar. Inténtalo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>¿Recuerdas la contraseña?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>¡Se ha enviado el correo&lt;br/&gt;para restablecer la contraseña!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Se ha enviado el enlace de restablecimiento a tu correo:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Sigue las instrucciones del correo para restablecer tu contraseña.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>¿No recibiste el correo? Revisa tu carpeta de spam o &lt;a href=&quot;https://vantrelium.com&quot;&gt;reenvía el correo</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Volver al inicio de sesión</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Al menos 8 caracteres</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repite la contraseña</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Al registrarte aceptas los términos de Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>¿Ya tienes una cuenta de Vantrelium?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>¡Que empiece el viaje!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>¡Confirma tu correo electrónico! Hemos enviado el mensaje con el enlace de activación a:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>¿No recibiste el correo? Revisa tu carpeta de spam o</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>reenvía el correo de confirmación</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>¡VAYA! :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>REGULAR...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>EXCELENTE</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Parece que tu conexión a internet es mala.
Sigue los consejos de abajo.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>Tu conexión es débil, por lo que no podemos garantizar una buena experiencia de juego.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>No es perfecta, pero aún puedes jugar con buena calidad.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>¡Todo va genial! Estás muy cerca de nuestros centros de datos.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>PRUEBA DE CONEXIÓN</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>RESULTADOS DE LA PRUEBA DE CONEXIÓN</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>ANCHO DE BANDA (Mbps)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>MEDIDO</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>RECOMENDADO</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENCIA (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>CONSEJOS PARA MEJORAR LA CONEXIÓN</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Usa una conexión por cable en lugar de Wi-Fi (si es posible) o cambia a un router de 5 GHz&lt;/li&gt;&lt;li&gt;Detén las descargas en curso y cierra los programas que consumen internet&lt;/li&gt;&lt;li&gt;Comprueba si alguien comparte tu conexión y pídele amablemente que no sature la red&lt;/li&gt;&lt;li&gt;Pon una contraseña Wi-Fi segura: compartir con los vecinos está bien, pero sale caro :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Volver al inicio</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Volver a comprobar</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Acerca del programa</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>AJUSTES AVANZADOS</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Mostrar el estado de la conexión durante el juego</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Iniciar siempre los juegos en pantalla completa</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Mantener la relación de aspecto</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Permitir la conexión a regiones lejanas</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Compartir los informes de errores de la aplicación</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>Al buscar máquinas virtuales disponibles accedes a más máquinas, pero puede haber tirones o más latencia</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Idioma de la interfaz</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Cambiar idioma</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>AJUSTES DE AUDIO</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>No hay dispositivos de salida</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>GRABACIÓN DE CLIPS</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Mis grabaciones del juego</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Graba clips cortos del juego, de hasta 180 segundos. Más información en nuestro &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Centro de ayuda&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>ABRIR LA CARPETA DE CLIPS</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>ATAJOS</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Haz clic en una combinación&lt;br/&gt;para definir otra. Pulsa &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Intro&lt;/font&gt; para confirmar.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>CONFIGURACIÓN PREDETERMINADA</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Pantalla completa sí/no</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Liberar el cursor</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Grabación de clips sí/no</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>GUÍA DE USUARIO</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Haz un breve recorrido por la interfaz para orientarte</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>INICIAR DEMOSTRACIÓN</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mi cuenta</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>¡Todo listo!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>La contraseña se ha cambiado</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Apodo</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Hombre</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Mujer</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>No binario</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Enlace de Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>GUARDAR CAMBIOS</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>¿Descartar los cambios?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>¿Estás seguro?
No se guardará ningún cambio</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>VOLVER A EDITAR</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>DESCARTAR</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Se han guardado todos los cambios</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>EDITAR PERFIL</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>¿he nacido siquiera?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Cambiar avatar</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>SUBIR FOTO</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>ALEATORIO</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nueva contraseña</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmar contraseña</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>SESIÓN ACTUAL</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Dispositivos activos</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Otros dispositivos</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Cerrar todas</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Elige tu idioma</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Pulsación larga</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Esta combinación ya está en uso</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>GESTIONAR MIS SUSCRIPCIONES</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Mis suscripciones</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>PUEDES JUGAR</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>NO PUEDES JUGAR</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>TIEMPO LIBRE:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Detalles del plan</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Estado de la suscripción</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>No se realizarán más cobros</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Estamos intentando realizar el cobro</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>El próximo cobro se hará según lo previsto</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>INVITADO</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Si quieres jugar, necesitas comprar una&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;suscripción&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Suscríbete para jugar sin límites</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>SUSCRIBIRSE</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Fecha de caducidad</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Próxima fecha de pago:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>¡Suscríbete ahora para jugar sin límites!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Valora tu experiencia</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Usa la cruceta para elegir la nota</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>ESPERA, POR FAVOR...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>CARGANDO</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>ACTUALIZANDO</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Mis juegos</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>SE HA AÑADIDO EL JUEGO</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>SE HA QUITADO EL JUEGO</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Lo encontrarás en Mis juegos</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Siempre puedes volver a añadirlo desde la tienda</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Buscar juegos</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>No se han encontrado resultados</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Informes de errores</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>El cambio se aplicará tras reiniciar la aplicación</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>GUARDADO EN LA NUBE</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Tu progreso se guarda en los servidores de la plataforma del juego</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>GUARDADO LOCAL</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Tu progreso se guarda en nuestros servidores</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>SIN GUARDADO DE PROGRESO</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Este juego no guarda el progreso</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>No se pudo cargar la imagen</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>se necesita una cuenta para jugar a este juego</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>QUITAR</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>CONSEGUIR EL JUEGO</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>JUEGOS RELACIONADOS</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Fecha de lanzamiento:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Editor:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Página oficial del juego</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevos</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>ACERCA DE</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>De la A a la Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>De la Z a la A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Populares</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Todos los géneros</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Todas las plataformas</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>El servicio está en mantenimiento</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Volveremos pronto</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Tu aplicación está actualizada</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Consigue las últimas mejoras para un mejor rendimiento.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>No se necesitan actualizaciones</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Genial</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Algo salió mal, inténtalo más tarde</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Actualizando, espera</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>¡Vaya! No podemos acceder a la nube de Vantrelium.</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>¡Comprueba tu conexión a internet e inténtalo de nuevo!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>LIBERAR EL CURSOR:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Pulsación larga de Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>LIBERAR CURSOR</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>PANTALLA COMPLETA SÍ/NO:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Eliminar mi cuenta</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Pestaña siguiente</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Pestaña anterior</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>EN OFERTA</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>FIN DE SEMANA GRATIS</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Más información</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>¡Has recibido&lt;br/&gt;tiempo de regalo!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Úsalo bien, prueba tu juego favorito: ¡esperamos verte después entre nuestros suscriptores!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Estos datos son clave para que nuestro equipo de desarrollo mejore tu experiencia y pueda ayudarte cuando lo necesites</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Puedes cambiar este ajuste en la sección Ajustes de tu perfil</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>min</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Máquina virtual encontrada</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Se acabó el tiempo</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Vaya</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Buscando la siguiente máquina virtual disponible</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Posición en la cola:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Prueba gratuita:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>¡Sáltate la espera y juega sin límites!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Ya puedes iniciar el juego</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Te has desconectado</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>El administrador te ha quitado de la cola. Motivo:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>El juego se ha iniciado en otro lugar</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Estás a punto de salir de la cola</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Tiempo de espera estimado:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Tu progreso&lt;br/&gt;podría perderse</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Asegúrate de salir del juego correctamente</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Cerrar la aplicación</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Usa la cruceta para moverte por el menú</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>¿quién soy?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>No hay dispositivos de entrada</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>PARA LIBERAR EL RATÓN:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> EN EL TECLADO</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>MANTÉN LOS BOTONES DEL SISTEMA</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>EN EL MANDO</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>BUSCANDO EL CENTRO DE DATOS MÁS CERCANO...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>CONECTANDO CON EL SERVIDOR...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>PREPARANDO TUS DATOS GUARDADOS...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>La sesión terminará tras</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minutos de inactividad</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Partidas guardadas</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Para guardar el progreso,&lt;br/&gt;sal del juego correctamente</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inactividad</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>No hay máquinas virtuales disponibles en tu región</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>¿Quieres conectarte a otras regiones?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>La calidad del streaming puede variar</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Información de la sesión</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Mostrar estadísticas</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID de sesión</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Finalizar sesión</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>AJUSTES GENERALES</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilidad</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Grabación de clips</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Clips cortos de hasta 3 min. La grabación puede afectar mucho a la calidad del streaming y necesita espacio libre en disco.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Grabar/Detener</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>AJUSTES DE VÍDEO</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Brillante</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>RESTABLECER VALORES PREDETERMINADOS</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Ocultar información avanzada</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Mostrar información avanzada</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>La conexión con el servidor es inestable. La calidad de la sesión puede bajar.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>ENTENDIDO</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS del streaming</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS decodificados</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latencia</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>No detectamos ninguna actividad</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>La sesión actual terminará en</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>SIGO AQUÍ</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>No se pudo guardar el clip. Comprueba el espacio libre en disco e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Grabando</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Procesando...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>¡Guardado!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Próxima fecha de facturación</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Fecha de activación</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Última fecha de facturación</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Gestionar suscripciones</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>LA CONEXIÓN CON EL SERVIDOR NO ES ESTABLE</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Puede haber un problema con tu conexión de red o la configuración del dispositivo, o puede que estés demasiado lejos de nuestros servidores</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Esta cola ya no está activa. Inténtalo de nuevo</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Estás en la cola</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Terminar la sesión</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>¿Estás seguro?
Se perderán todos los datos sin guardar</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Usa una tecla modificadora (Mayús/Alt/Ctrl) + cualquier otra tecla.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>¡GRACIAS POR JUGAR!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>¡Hasta pronto!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Activa tu
suscripción</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Elige tu plan&lt;br/&gt;y ponte a jugar</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>OMITIR POR AHORA</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Guardando tu progreso...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Se está guardando tu partida anterior.&lt;br/&gt;Inténtalo de nuevo un poco más tarde.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>El usuario está bloqueado</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Ponte en contacto con nuestro equipo de soporte.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>La sesión anterior terminará</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>¿Quizá este juego ya se está ejecutando?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>¿Quieres iniciar una nueva sesión?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>El juego se está ejecutando:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>¿Quieres seguir jugando a este juego?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>¿Quieres iniciar un juego nuevo?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>NO HEMOS PODIDO CONECTARTE</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Puede haber un problema con tu conexión de red o la configuración del dispositivo</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>El decodificador por hardware falta o está defectuoso. La calidad del streaming puede empeorar.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>VALE, ¡VAMOS!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Error de configuración</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Comprueba que ninguna otra aplicación esté usando tu dispositivo en exclusiva.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>¿Seguro que quieres salir?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>No se pudo cerrar la sesión del usuario</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Elige una nueva imagen de avatar</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>No se pudo obtener la información del juego, inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>No se pudo añadir el juego a la lista
Inténtalo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>No se pudo quitar el juego de la lista
Inténtalo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>No se pudieron obtener las pasarelas. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>juego</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Ten en cuenta que este juego tiene un límite de inicios fijado por un tercero </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Antes de empezar</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Leer más</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium te permite jugar a tus juegos en nuestros servidores&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Para jugar a este juego,&lt;br/&gt;tienes que iniciar sesión en tu&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>cuenta</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Lo sentimos</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>No hemos podido iniciar tu juego.&lt;br/&gt;Inténtalo de nuevo un poco más tarde.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>LO SENTIMOS, NO HAY RECURSOS DISPONIBLES</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Inténtalo de nuevo más tarde</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>VAYA... ALGO SALIÓ MAL</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Nuestro equipo de soporte está listo para ayudarte, ¡avísales!</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Changing FPS may lead to temporary stream freeze</source>
        <translation>Cambiar los FPS puede congelar el streaming un momento</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Puede variar según tu velocidad real de internet</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Para más información sobre este juego, visita</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Todos los derechos sobre los juegos y su contenido pertenecen a los editores y demás propietarios. Solo puedes ejecutar un juego con el escritorio de juego remoto de Vantrelium si lo compras a un distribuidor oficial.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Mejora a Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Bloquear el cursor</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Desarrollador</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Usa los &lt;b&gt;gatillos&lt;/b&gt; para desplazarte</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Mostrar el icono en la bandeja</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Escanea el código QR con tu teléfono</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Acceso con QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Protegida</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierta</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Conectarse a la red automáticamente</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>El Wi-Fi está desactivado</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Activa el Wi-Fi para conectarte a una red disponible.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Sin conexión a internet</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Distribución del teclado</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>¿De verdad quieres apagar?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Se necesita una cuenta del juego para jugar a este juego</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>NO DISPONIBLE POR AHORA</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Emparejar</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Desemparejar</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Intentando conectar...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Códec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Ver todo</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Volver a los resultados</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latencia (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Mantener</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Mejorar</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Prueba la aplicación Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>¡Ayúdanos a mejorar tu experiencia!&lt;br/&gt;¡Prueba la nueva aplicación y dinos qué te parece!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Puedes volver a la versión estable en la sección Ajustes de tu perfil</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Actualizar la aplicación</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Estamos preparando el cambio de versión de tu aplicación. Se reiniciará automáticamente cuando termine la actualización.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Te recomendamos pasar a la &lt;font color=&quot;white&quot;&gt;versión Latest&lt;/font&gt;. Puedes volver a la versión estable cuando quieras.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Las últimas funciones y mejoras ya están disponibles para ti.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Versión de la aplicación</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Versiones de la aplicación</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Aplicación anterior</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Cambiar a la estable</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Un vistazo rápido a las últimas mejoras y correcciones</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Descargando la actualización</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Instalando la actualización</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium no se puede actualizar mientras se ejecuta desde la imagen de disco. Muévelo a tu carpeta Aplicaciones, ábrelo desde allí e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Micrófono sí/no</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium no puede actualizarse en esta carpeta, porque no la creó su instalador. Descarga la nueva versión desde nuestro sitio web e instálala.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>La sesión ha terminado</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Se necesita una cuenta de %1 para jugar a este juego</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Estable</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Última</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>SIN NOMBRE</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>No se encuentra el servicio en %1. Comprueba tu conexión a Internet.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>El servicio en %1 rechazó la conexión. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>No hay ruta hasta el servicio en %1. Comprueba tu conexión a Internet.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>El servicio en %1 no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>No se puede confiar en el certificado del servicio en %1.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>Se perdió la conexión con el servicio en %1.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>El inicio de sesión con Google no se completó. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Este dispositivo</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Tu cuenta no tiene la sesión iniciada en ningún otro dispositivo.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Todavía no ha respondido ningún centro de datos.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Cuenta de %1</translation>
    </message>
</context>
</TS>
