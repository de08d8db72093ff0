<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertisment</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politica de confidențialitate</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Termeni și condiții</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Abonează-te și joacă</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versiune</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Noutăți</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Joacă</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Oprește</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Implicit</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANULEAZĂ</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SALVEAZĂ</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>REÎMPROSPĂTEAZĂ</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>ÎN MENTENANȚĂ</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>ACTUALIZEAZĂ</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalat</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuit</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Licență necesară</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALEAZĂ ȘI JOACĂ</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>REPORNEȘTE ACUM</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>MOUSE</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>TASTATURĂ</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> ȘI </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controler</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Ianuarie</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februarie</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Martie</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Aprilie</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Iunie</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Iulie</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septembrie</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octombrie</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Noiembrie</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Decembrie</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Jocuri în cloud</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Rulează jocuri de top cu&lt;br/&gt;aproape orice dispozitiv la îndemână</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Autentificare</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parolă</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Conectează-te cu Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Conectează-te cu Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Nou pe Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Creează un cont</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Adresa ta de e-mail nu este verificată</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Date de autentificare greșite</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Eroare de server, încearcă din nou mai târziu</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Ține-mă minte</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Ai uitat parola?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Conectează-te la contul tău</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Ai probleme?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Întrebări frecvente</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Ai uitat parola?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Introdu adresa de e-mail asociată contului.&lt;br/&gt;Îți vom trimite un mesaj cu instrucțiuni.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>Adresa de e-mail nu este validă</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Trimiterea a eșuat. Încearcă din nou mai târziu</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Trimite</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Ți-ai amintit parola?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Conectează-te</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>E-mailul pentru resetarea parolei&lt;br/&gt;a fost trimis!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Linkul de resetare a fost trimis la adresa ta:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Urmează instrucțiunile din e-mail pentru a-ți reseta parola.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Nu ai primit e-mailul? Verifică dosarul de spam sau &lt;a href=&quot;https://vantrelium.com&quot;&gt;retrimite e-mailul</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Înapoi la autentificare</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Cel puțin 8 caractere</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repetă parola</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Prin înregistrare accepți termenii Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Înregistrează-te</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Ai deja un cont Vantrelium?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Să înceapă călătoria!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Confirmă-ți adresa de e-mail! Mesajul cu linkul de activare a fost trimis la:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Nu ai primit e-mailul? Verifică dosarul de spam sau</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>retrimite e-mailul de confirmare</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>VAI :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>AȘA ȘI AȘA...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>EXCELENT</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Se pare că ai o conexiune la internet slabă.
Urmează sfaturile de mai jos.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>Conexiunea ta este slabă, așa că nu putem garanta o experiență de joc bună.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Nu e perfectă, dar poți juca totuși la o calitate bună.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Totul arată grozav! Ești foarte aproape de centrele noastre de date.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>TEST DE CONEXIUNE</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>REZULTATELE TESTULUI DE CONEXIUNE</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>LĂȚIME DE BANDĂ (Mbps)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>MĂSURAT</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>RECOMANDAT</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENȚĂ (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>SFATURI PENTRU O CONEXIUNE MAI BUNĂ</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Folosește o conexiune prin cablu în loc de Wi-Fi (dacă poți) sau treci la un router de 5 GHz&lt;/li&gt;&lt;li&gt;Oprește descărcările în curs și închide programele care consumă internet&lt;/li&gt;&lt;li&gt;Verifică dacă cineva îți folosește conexiunea și roagă-l frumos să nu supraîncarce rețeaua&lt;/li&gt;&lt;li&gt;Pune o parolă Wi-Fi puternică: să împarți cu vecinii e frumos, dar costă :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Înapoi acasă</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Verifică din nou</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Deconectează-te</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Despre program</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Caută actualizări</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>SETĂRI AVANSATE</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Afișează starea conexiunii în timpul jocului</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Pornește mereu jocurile pe ecran complet</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Păstrează raportul de aspect</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Permite conectarea la regiuni îndepărtate</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Trimite rapoarte de erori ale aplicației</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>Când cauți mașini virtuale disponibile ai acces la mai multe, dar pot apărea sacadări sau latență mai mare</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Limba interfeței</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Schimbă limba</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>SETĂRI AUDIO</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ieșire</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Niciun dispozitiv de ieșire</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>ÎNREGISTRARE CLIPURI</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Înregistrările mele din joc</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Înregistrează clipuri scurte din joc, de până la 180 de secunde. Mai multe informații în &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Centrul de ajutor&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>DESCHIDE DOSARUL CLIPURILOR</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>COMENZI RAPIDE</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Dă clic pe combinația aleasă&lt;br/&gt;pentru a seta una nouă. Apasă &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; pentru confirmare.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>CONFIGURAȚIE IMPLICITĂ</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Ecran complet pornit/oprit</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Eliberează cursorul</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Înregistrare clip pornită/oprită</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>GHIDUL UTILIZATORULUI</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Fă un scurt tur al interfeței ca să te orientezi</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>PORNEȘTE DEMONSTRAȚIA</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Contul meu</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Gata!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Parola a fost schimbată</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Poreclă</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Bărbat</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Femeie</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Non-binar</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Gen</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Zi</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Lună</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Link Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>SALVEAZĂ MODIFICĂRILE</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Renunți la modificări?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Ești sigur?
Nicio modificare nu va fi salvată</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>ÎNAPOI LA EDITARE</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>RENUNȚĂ</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Toate modificările au fost salvate</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>EDITEAZĂ PROFILUL</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Schimbă parola</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>oare m-am născut?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Schimbă avatarul</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>ÎNCARCĂ POZĂ</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>ALEATORIU</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Parola actuală</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Parola nouă</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmă parola</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>SESIUNEA CURENTĂ</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Dispozitive active</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Alte dispozitive</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Închide tot</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Alege limba</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Apăsare lungă</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Această combinație este deja folosită</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>GESTIONEAZĂ ABONAMENTELE</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Abonamentele mele</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>POȚI JUCA</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>NU POȚI JUCA</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>TIMP GRATUIT:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Detaliile planului</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Starea abonamentului</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Nu se vor mai face plăți</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Încercăm să efectuăm plata</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Următoarea plată se va face conform programului</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>VIZITATOR</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Ca să joci, trebuie să cumperi un&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;abonament&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Abonează-te ca să joci fără limite</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>ABONEAZĂ-TE</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Data expirării</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Următoarea dată de plată:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Abonează-te acum ca să joci fără limite!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Evaluează-ți experiența</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Continuă</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Folosește butoanele direcționale pentru a alege nota</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>TE RUGĂM SĂ AȘTEPȚI...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>SE ÎNCARCĂ</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>SE ACTUALIZEAZĂ</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Jocurile mele</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>JOCUL A FOST ADĂUGAT</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>JOCUL A FOST ELIMINAT</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Îl găsești în Jocurile mele</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Îl poți adăuga oricând din nou din magazin</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Caută jocuri</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Niciun rezultat</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Nu mai afișa</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Rapoarte de erori</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>Modificarea va intra în vigoare după repornirea aplicației</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>SALVĂRI ÎN CLOUD</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Progresul tău este salvat pe serverele platformei jocului</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>SALVĂRI LOCALE</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Progresul tău este salvat pe serverele noastre</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>FĂRĂ SALVAREA PROGRESULUI</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Acest joc nu salvează progresul</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Imaginea nu a putut fi încărcată</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>este nevoie de un cont pentru a juca acest joc</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>ELIMINĂ</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>OBȚINE JOCUL</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>JOCURI ASEMĂNĂTOARE</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Data lansării:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Editor:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Pagina oficială a jocului</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recente</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Noi</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>DESPRE</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>De la A la Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>De la Z la A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Populare</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reîncearcă</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Toate genurile</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Toate platformele</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Serviciul este în mentenanță</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Revenim în curând</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Actualizare disponibilă</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Aplicația ta este la zi</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Primește cele mai noi îmbunătățiri pentru performanțe mai bune.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Nu sunt necesare actualizări</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Minunat</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Ceva nu a mers, încearcă mai târziu</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Se actualizează, te rugăm să aștepți</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Vai! Nu putem accesa cloudul Vantrelium!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Verifică-ți conexiunea la internet și încearcă din nou!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconectează-te</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>ELIBERARE CURSOR:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Apăsare lungă pe Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>ELIBERAREA CURSORULUI</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>ECRAN COMPLET PORNIT/OPRIT:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Setări</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Șterge-mi contul</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Fila următoare</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Fila anterioară</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>LA REDUCERE</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>WEEKEND GRATUIT</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Mai multe informații</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Ai primit&lt;br/&gt;timp cadou!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Folosește-l cu înțelepciune, încearcă jocul preferat și sperăm să te vedem apoi printre abonații noștri!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Bine</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Aceste date sunt esențiale pentru ca echipa noastră de dezvoltare să-ți îmbunătățească experiența și să te poată ajuta la nevoie</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Poți schimba această setare în secțiunea Setări a profilului tău</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Omite</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permite</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>ore</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>min</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secunde</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Mașină virtuală găsită</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Timpul a expirat</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Hopa</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Căutăm următoarea mașină virtuală disponibilă</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Poziția în coadă:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Perioadă de probă gratuită:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Sari peste așteptare și joacă fără limite!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Acum poți porni jocul</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Ai fost deconectat</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>Administratorul te-a scos din coadă. Motiv:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Jocul a fost pornit în altă parte</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Ești pe cale să părăsești coada</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Timp de așteptare estimat:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Pornește</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Închide</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiază</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Progresul tău&lt;br/&gt;s-ar putea pierde</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Asigură-te că ieși corect din joc</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Înapoi</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Închide aplicația</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Folosește butoanele direcționale pentru a naviga în meniu</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>cine sunt eu?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Intrare</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Niciun dispozitiv de intrare</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>PENTRU A ELIBERA MOUSE-UL:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> PE TASTATURĂ</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>ȚINE APĂSATE BUTOANELE DE SISTEM</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>PE CONTROLER</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>CĂUTĂM CEL MAI APROPIAT CENTRU DE DATE...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>NE CONECTĂM LA SERVER...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>PREGĂTIM DATELE TALE SALVATE...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>Sesiunea se va încheia după</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minute de inactivitate</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Salvări</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Ca să salvezi progresul,&lt;br/&gt;ieși corect din joc</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inactivitate</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>Nicio mașină virtuală disponibilă în regiunea ta</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Vrei să te conectezi la alte regiuni?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>Calitatea transmisiei poate varia</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Încheie</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectează</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Informații sesiune</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Afișează statistici</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID sesiune</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Încheie sesiunea</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>SETĂRI GENERALE</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilitate</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Înregistrare clipuri</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Clipuri scurte de până la 3 min. Înregistrarea poate afecta mult calitatea transmisiei și are nevoie de spațiu liber pe disc.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Înregistrează/Oprește</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>SETĂRI VIDEO</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Luminos</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizat</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>RESETEAZĂ LA VALORILE IMPLICITE</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminozitate</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturație</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Ascunde informațiile avansate</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Afișează informațiile avansate</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>Conexiunea cu serverul este instabilă. Calitatea sesiunii poate scădea.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>AM ÎNȚELES</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Rată de biți</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS transmisie</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS decodate</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latență</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Nu detectăm nicio activitate</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>Sesiunea curentă se va încheia în</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>SUNT ÎNCĂ AICI</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Clipul nu a putut fi salvat. Verifică spațiul liber pe disc și încearcă din nou.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Se înregistrează</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Se procesează...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Eșuat!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Salvat!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Înapoi</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Termină</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Înainte</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Următoarea dată de facturare</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Data activării</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Ultima dată de facturare</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Gestionează abonamentele</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>CONEXIUNEA CU SERVERUL NU ESTE STABILĂ</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Poate exista o problemă cu conexiunea la rețea sau cu setările dispozitivului, sau ești prea departe de serverele noastre</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Această coadă nu mai este activă. Încearcă din nou</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Ai intrat în coadă</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Încheie sesiunea</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Ești sigur?
Toate datele nesalvate se vor pierde</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Folosește o tastă de modificare (Shift/Alt/Ctrl) + orice altă tastă.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>MULȚUMIM PENTRU JOC!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>Pe curând!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Activează-ți
abonamentul</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Alege-ți planul&lt;br/&gt;și începe să joci</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>OMITE DEOCAMDATĂ</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Se salvează progresul...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Jocul tău anterior se salvează.&lt;br/&gt;Încearcă din nou puțin mai târziu.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>Utilizatorul este blocat</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Contactează echipa noastră de asistență.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>Sesiunea anterioară se va încheia</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Poate că jocul rulează deja?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Vrei să pornești o sesiune nouă?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Lansează</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Jocul rulează:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Vrei să continui acest joc?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Vrei să lansezi un joc nou?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>NU TE-AM PUTUT CONECTA</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Poate exista o problemă cu conexiunea la rețea sau cu setările dispozitivului</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Decodorul hardware lipsește sau este defect. Calitatea transmisiei poate scădea.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, HAI</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Eroare</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Configurarea a eșuat</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Verifică dacă dispozitivul nu este folosit exclusiv de altă aplicație.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Sigur vrei să pleci?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Deconectarea utilizatorului a eșuat</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmare</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Alege o nouă imagine de avatar</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Informațiile despre joc nu au putut fi obținute, încearcă din nou mai târziu.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Jocul nu a putut fi adăugat în listă
Încearcă din nou mai târziu</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Jocul nu a putut fi eliminat din listă
Încearcă din nou mai târziu</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Gateway-urile nu au putut fi obținute. Încearcă din nou mai târziu.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>joc</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Ține cont că acest joc are o limită de lansări stabilită de un terț </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Înainte să începi</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Citește mai mult</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium îți permite să joci jocurile tale pe serverele noastre&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Ca să joci acest joc,&lt;br/&gt;trebuie să te conectezi la contul tău&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>cont</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Ne cerem scuze</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Nu am putut porni jocul.&lt;br/&gt;Încearcă din nou puțin mai târziu.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>NE PARE RĂU, NU EXISTĂ RESURSE DISPONIBILE</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Încearcă din nou mai târziu</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>HOPA... CEVA NU A MERS</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Echipa noastră de asistență te poate ajuta, anunț-o!</translation>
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
        <translation>Schimbarea FPS poate îngheța transmisia pentru scurt timp</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Poate varia în funcție de viteza reală a internetului</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Pentru mai multe informații despre acest joc, vizitează</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Toate drepturile asupra jocurilor și conținutului lor aparțin editorilor și celorlalți proprietari. Poți rula un joc cu desktopul de jocuri la distanță Vantrelium doar dacă îl cumperi de la un distribuitor oficial.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Treci la Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Ieși</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliotecă</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalează</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ieșire</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Blochează cursorul</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Dezvoltator</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Folosește &lt;b&gt;trăgaciele&lt;/b&gt; pentru derulare</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Afișează pictograma în bara de sistem</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Scanează codul QR cu telefonul</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Acces QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Conexiuni</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexiune</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Pornit</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Oprit</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectat</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Neconectat</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Securizată</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Deschisă</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Conectează-te automat la rețea</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Conexiunea a eșuat</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activat</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Dezactivat</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Deconectează</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>Wi-Fi este oprit</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Pornește Wi-Fi pentru a te conecta la o rețea disponibilă.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Nicio conexiune la internet</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Aspectul tastaturii</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Oprește</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Sigur vrei să oprești dispozitivul?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Este nevoie de un cont de joc pentru a juca acest joc</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>INDISPONIBIL MOMENTAN</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Asociază</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Disociază</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Se încearcă conectarea...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Vezi tot</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Înapoi la rezultate</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latență (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Ține apăsat</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Actualizează</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Încearcă aplicația Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Ajută-ne să-ți îmbunătățim experiența!&lt;br/&gt;Încearcă noua aplicație și spune-ne ce părere ai!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Poți reveni la versiunea stabilă din secțiunea Setări a profilului tău</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Actualizează aplicația</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Pregătim schimbarea versiunii aplicației. Aplicația va reporni automat după ce actualizarea se termină.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Îți recomandăm să treci la &lt;font color=&quot;white&quot;&gt;versiunea Latest&lt;/font&gt;. Poți reveni oricând la versiunea stabilă.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Cele mai noi funcții și îmbunătățiri sunt acum disponibile complet.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Versiunea aplicației</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Versiunile aplicației</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Aplicația veche</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Treci la versiunea stabilă</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Noutăți</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>O privire rapidă asupra celor mai noi îmbunătățiri și remedieri</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Se descarcă actualizarea</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Se instalează actualizarea</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium nu se poate actualiza cât timp rulează de pe imaginea de disc. Mută-l în dosarul Aplicații, deschide-l de acolo și încearcă din nou.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Microfon pornit/oprit</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium nu se poate actualiza în acest dosar, pe care nu l-a creat programul său de instalare. Descarcă noua versiune de pe site-ul nostru și instaleaz-o.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>Sesiunea s-a încheiat</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Pentru acest joc este necesar un cont %1</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabilă</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Cea mai nouă</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>FĂRĂ NUME</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Serviciul de la %1 nu poate fi găsit. Verificați conexiunea la internet.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Serviciul de la %1 a refuzat conexiunea. Încercați din nou mai târziu.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Nu există nicio rută către serviciul de la %1. Verificați conexiunea la internet.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Serviciul de la %1 nu a răspuns la timp.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Certificatul serviciului de la %1 nu este de încredere.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>Conexiunea cu serviciul de la %1 s-a întrerupt.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>Conectarea cu Google nu s-a finalizat. Încercați din nou.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Acest dispozitiv</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Contul dvs. nu este conectat pe niciun alt dispozitiv.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Niciun centru de date nu a răspuns încă.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Cont %1</translation>
    </message>
</context>
</TS>
