<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Informativa sulla privacy</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Termini e condizioni</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Abbonati e gioca</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Gioca</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULLA</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SALVA</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>AGGIORNA</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>IN MANUTENZIONE</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>AGGIORNA</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installato</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Licenza richiesta</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALLA E GIOCA</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>RIAVVIA ORA</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>MOUSE</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>TASTIERA</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> E </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dicembre</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Cloud gaming</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Avvia giochi di fascia alta con&lt;br/&gt;quasi qualsiasi dispositivo a portata di mano</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Accedi con Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Accedi con Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Nuovo su Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Crea un account</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Il tuo indirizzo e-mail non è verificato</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Credenziali errate</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Errore del server, riprova più tardi</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Ricordami</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Password dimenticata?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Accedi al tuo account</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Problemi?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Domande frequenti</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Password dimenticata?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Inserisci l&apos;indirizzo e-mail associato al tuo account.&lt;br/&gt;Ti invieremo un messaggio con le istruzioni.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>L&apos;indirizzo e-mail non è valido</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Impossibile inviare. Riprova più tardi</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Ricordi la password?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>L&apos;e-mail per reimpostare la password&lt;br/&gt;è stata inviata!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Il link per reimpostare la password è stato inviato al tuo indirizzo:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Segui le istruzioni nell&apos;e-mail per reimpostare la password.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Non hai ricevuto l&apos;e-mail? Controlla la cartella spam o &lt;a href=&quot;https://vantrelium.com&quot;&gt;invia di nuovo l&apos;e-mail</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Torna all&apos;accesso</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Almeno 8 caratteri</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Ripeti la password</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Registrandoti accetti i termini di Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Registrati</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Hai già un account Vantrelium?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Che il viaggio abbia inizio!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Conferma il tuo indirizzo e-mail! Il messaggio con il link di attivazione è stato inviato a:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Non hai ricevuto l&apos;e-mail? Controlla la cartella spam o</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>invia di nuovo l&apos;e-mail di conferma</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>ACCIDENTI :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>MAH...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>ECCELLENTE</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Sembra che la tua connessione a Internet sia scarsa.
Segui i consigli qui sotto.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>La tua connessione è debole, quindi non possiamo garantire una buona esperienza di gioco.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Non è perfetta, ma puoi comunque giocare con una buona qualità.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Tutto perfetto! Sei molto vicino ai nostri data center.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>TEST DI CONNESSIONE</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>RISULTATI DEL TEST DI CONNESSIONE</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>LARGHEZZA DI BANDA (Mbps)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>MISURATA</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>CONSIGLIATA</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENZA (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>CONSIGLI PER MIGLIORARE LA CONNESSIONE</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Usa un cavo invece del Wi-Fi (se possibile) o passa a un router a 5 GHz&lt;/li&gt;&lt;li&gt;Interrompi i download in corso e chiudi i programmi che consumano Internet&lt;/li&gt;&lt;li&gt;Controlla se qualcuno condivide la tua connessione e chiedigli gentilmente di non sovraccaricare la linea&lt;/li&gt;&lt;li&gt;Imposta una password Wi-Fi sicura: condividere con i vicini è gentile, ma costa caro :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Torna alla home</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Ricontrolla</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Informazioni sul programma</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>IMPOSTAZIONI AVANZATE</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Mostra lo stato della connessione durante il gioco</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Avvia sempre i giochi a schermo intero</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Mantieni le proporzioni</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Consenti la connessione a regioni lontane</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Condividi i report degli arresti anomali dell&apos;app</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>Cercando macchine virtuali disponibili accedi a più macchine, ma potresti avere scatti o una latenza maggiore</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Lingua dell&apos;interfaccia</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Cambia lingua</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>IMPOSTAZIONI AUDIO</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Nessun dispositivo di uscita</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>REGISTRAZIONE CLIP</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Le mie registrazioni di gioco</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Registra brevi clip di gioco, fino a 180 secondi. Maggiori informazioni nel nostro &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Centro assistenza&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>APRI LA CARTELLA DELLE CLIP</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>SCORCIATOIE</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Fai clic su una combinazione&lt;br/&gt;per impostarne una nuova. Premi &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Invio&lt;/font&gt; per confermare.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>CONFIGURAZIONE PREDEFINITA</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Schermo intero sì/no</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Rilascia il cursore</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Registrazione clip sì/no</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>GUIDA UTENTE</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Fai un breve giro dell&apos;interfaccia per orientarti</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>AVVIA DIMOSTRAZIONE</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Il mio account</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Tutto pronto!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>La password è stata cambiata</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Uomo</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Donna</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Non binario</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Genere</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mese</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Link di Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>SALVA LE MODIFICHE</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Annullare le modifiche?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Sei sicuro?
Nessuna modifica verrà salvata</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>TORNA ALLA MODIFICA</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>ANNULLA MODIFICHE</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Tutte le modifiche sono state salvate</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>MODIFICA PROFILO</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>sono almeno nato?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Cambia avatar</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>CARICA FOTO</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>CASUALE</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Password attuale</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nuova password</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Conferma password</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>SESSIONE ATTUALE</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Dispositivi attivi</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Altri dispositivi</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Chiudi tutte</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Scegli la tua lingua</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Pressione lunga</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Questa combinazione è già in uso</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>GESTISCI I MIEI ABBONAMENTI</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>I miei abbonamenti</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>PUOI GIOCARE</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>NON PUOI GIOCARE</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>TEMPO GRATUITO:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Dettagli del piano</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Stato dell&apos;abbonamento</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Non verranno addebitati altri pagamenti</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Stiamo cercando di effettuare l&apos;addebito</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Il prossimo addebito avverrà come previsto</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>OSPITE</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Per giocare devi acquistare un&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;abbonamento&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Abbonati per giocare senza limiti</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>ABBONATI</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Data di scadenza</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Prossima data di pagamento:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Abbonati ora per giocare senza limiti!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Valuta la tua esperienza</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Procedi</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Usa la croce direzionale per scegliere il voto</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>ATTENDI...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>CARICAMENTO</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>AGGIORNAMENTO</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>I miei giochi</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>IL GIOCO È STATO AGGIUNTO</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>IL GIOCO È STATO RIMOSSO</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Lo troverai in I miei giochi</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Puoi sempre aggiungerlo di nuovo dallo store</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Cerca giochi</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Nessun risultato</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Non mostrare più</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Report degli arresti anomali</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>La modifica avrà effetto dopo il riavvio dell&apos;applicazione</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>SALVATAGGI NEL CLOUD</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>I tuoi progressi vengono salvati sui server della piattaforma del gioco</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>SALVATAGGI LOCALI</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>I tuoi progressi vengono salvati sui nostri server</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>NESSUN SALVATAGGIO</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Questo gioco non salva i progressi</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Impossibile caricare l&apos;immagine</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>serve un account per giocare a questo gioco</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>RIMUOVI</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>OTTIENI IL GIOCO</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>GIOCHI CORRELATI</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Data di uscita:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Editore:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Pagina ufficiale del gioco</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recenti</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovi</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>Dalla A alla Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>Dalla Z alla A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Popolari</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Tutti i generi</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Tutte le piattaforme</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Il servizio è in manutenzione</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Torneremo presto</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>La tua app è aggiornata</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Ottieni gli ultimi miglioramenti per prestazioni migliori.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Nessun aggiornamento necessario</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Fantastico</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Qualcosa è andato storto, riprova più tardi</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Aggiornamento in corso, attendi</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Accidenti! Non riusciamo ad accedere al cloud di Vantrelium!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Controlla la connessione a Internet e riprova!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>RILASCIA IL CURSORE:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Pressione lunga di Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>RILASCIO DEL CURSORE</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>SCHERMO INTERO SÌ/NO:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Elimina il mio account</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Scheda successiva</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Scheda precedente</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>IN OFFERTA</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>WEEKEND GRATUITO</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Maggiori informazioni</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Hai ricevuto&lt;br/&gt;del tempo in regalo!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Usalo bene, prova il tuo gioco preferito: non vediamo l&apos;ora di vederti poi tra i nostri abbonati!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Va bene</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Questi dati sono fondamentali perché il nostro team di sviluppo possa migliorare la tua esperienza e aiutarti in caso di bisogno</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Puoi cambiare questa impostazione nella sezione Impostazioni del tuo profilo</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Salta</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Consenti</translation>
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
        <translation>secondi</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Macchina virtuale trovata</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Tempo scaduto</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Ops</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Ricerca della prossima macchina virtuale disponibile</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Posizione in coda:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Prova gratuita:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Salta l&apos;attesa e gioca senza limiti!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Ora puoi avviare il gioco</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Sei stato disconnesso</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>L&apos;amministratore ti ha rimosso dalla coda. Motivo:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Il gioco è stato avviato altrove</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Stai per lasciare la coda</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Tempo di attesa stimato:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>I tuoi progressi&lt;br/&gt;potrebbero andare persi</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Assicurati di uscire dal gioco correttamente</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Torna indietro</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Chiudi l&apos;app</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Usa la croce direzionale per muoverti nel menu</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>chi sono?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Ingresso</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Nessun dispositivo di ingresso</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>PER RILASCIARE IL MOUSE:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> SULLA TASTIERA</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>TIENI PREMUTI I PULSANTI DI SISTEMA</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>SUL CONTROLLER</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>RICERCA DEL DATA CENTER PIÙ VICINO...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>CONNESSIONE AL SERVER...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>PREPARAZIONE DEI DATI SALVATI...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>La sessione terminerà dopo</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minuti di inattività</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Salvataggi</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Per salvare i progressi,&lt;br/&gt;esci dal gioco correttamente</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inattività</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>Nessuna macchina virtuale disponibile nella tua regione</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Vuoi connetterti ad altre regioni?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>La qualità dello stream può variare</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Info sessione</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Mostra statistiche</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID sessione</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Termina sessione</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>IMPOSTAZIONI GENERALI</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilità</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Registrazione clip</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Clip brevi fino a 3 min. La registrazione può ridurre molto la qualità dello stream e richiede spazio libero su disco.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Registra/Ferma</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>IMPOSTAZIONI VIDEO</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Luminoso</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>RIPRISTINA I VALORI PREDEFINITI</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrasto</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Nascondi info avanzate</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Mostra info avanzate</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>La connessione al server è instabile. La qualità della sessione potrebbe calare.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>HO CAPITO</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS dello stream</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS decodificati</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latenza</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Non rileviamo alcuna attività</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>La sessione attuale terminerà tra</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>SONO ANCORA QUI</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Impossibile salvare la clip. Controlla lo spazio libero su disco e riprova.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Elaborazione...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Non riuscito!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Salvato!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Prossima data di fatturazione</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Data di attivazione</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Ultima data di fatturazione</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Gestisci abbonamenti</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>LA CONNESSIONE AL SERVER NON È STABILE</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Potrebbe esserci un problema con la connessione di rete o le impostazioni del dispositivo, oppure sei troppo lontano dai nostri server</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Questa coda non è più attiva. Riprova</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Sei in coda</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Termina la sessione</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Sei sicuro?
Tutti i dati non salvati andranno persi</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Usa un tasto modificatore (Maiusc/Alt/Ctrl) + un altro tasto qualsiasi.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>GRAZIE PER AVER GIOCATO!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>A presto!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Attiva il tuo
abbonamento</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Scegli il tuo piano&lt;br/&gt;e inizia a giocare</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>SALTA PER ORA</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Salvataggio dei progressi...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>La tua partita precedente è in fase di salvataggio.&lt;br/&gt;Riprova tra poco.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>L&apos;utente è bloccato</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Contatta il nostro team di assistenza.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>La sessione precedente verrà terminata</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Forse questo gioco è già in esecuzione?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Vuoi avviare una nuova sessione?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Il gioco è in esecuzione:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Vuoi continuare a giocare a questo gioco?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Vuoi avviare un nuovo gioco?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>NON SIAMO RIUSCITI A CONNETTERTI</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Potrebbe esserci un problema con la connessione di rete o le impostazioni del dispositivo</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Il decoder hardware manca o è difettoso. La qualità dello stream potrebbe peggiorare.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, ANDIAMO</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Configurazione non riuscita</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Verifica che il dispositivo non sia usato in modo esclusivo da un&apos;altra applicazione.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Vuoi davvero uscire?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Impossibile disconnettere l&apos;utente</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Scegli una nuova immagine per l&apos;avatar</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Impossibile ottenere le informazioni sul gioco, riprova più tardi.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Impossibile aggiungere il gioco all&apos;elenco
Riprova più tardi</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Impossibile rimuovere il gioco dall&apos;elenco
Riprova più tardi</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Impossibile ottenere i gateway. Riprova più tardi.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>gioco</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Tieni presente che questo gioco ha un limite di avvii fissato da terzi </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Prima di iniziare</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Leggi di più</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium ti permette di giocare ai tuoi giochi sui nostri server&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Per giocare a questo gioco,&lt;br/&gt;devi accedere al tuo&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>account</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Ci scusiamo</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Non siamo riusciti ad avviare il gioco.&lt;br/&gt;Riprova tra poco.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>SPIACENTI, NESSUNA RISORSA DISPONIBILE</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Riprova più tardi</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>OPS... QUALCOSA È ANDATO STORTO</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Il nostro team di assistenza è pronto ad aiutarti, faccelo sapere!</translation>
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
        <translation>Cambiare gli FPS può bloccare lo stream per un attimo</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Può variare in base alla velocità effettiva di Internet</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Per maggiori informazioni su questo gioco visita</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Tutti i diritti sui giochi e sui loro contenuti appartengono agli editori e agli altri rispettivi proprietari. Puoi avviare un gioco con il desktop di gioco remoto di Vantrelium solo se lo acquisti da un distributore ufficiale.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Passa a Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Libreria</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Blocca il cursore</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Sviluppatore</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Usa i &lt;b&gt;grilletti&lt;/b&gt; per scorrere</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Mostra l&apos;icona nella barra</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Scansiona il codice QR con il telefono</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Accesso QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connessioni</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connesso</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Protetta</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aperta</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Connetti automaticamente alla rete</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Connessione non riuscita</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>Il Wi-Fi è disattivato</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Attiva il Wi-Fi per connetterti a una rete disponibile.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Nessuna connessione a Internet</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Layout della tastiera</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Vuoi davvero spegnere?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Serve un account del gioco per giocare a questo gioco</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>AL MOMENTO NON DISPONIBILE</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Associa</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Dissocia</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Tentativo di connessione...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Vedi tutto</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Torna ai risultati</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latenza (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Tieni premuto</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Passa alla nuova</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Prova l&apos;app Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Aiutaci a migliorare la tua esperienza!&lt;br/&gt;Prova la nuova app e facci sapere cosa ne pensi!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Puoi tornare alla versione stabile nella sezione Impostazioni del tuo profilo</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Aggiorna l&apos;app</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Stiamo preparando il cambio di versione dell&apos;app. L&apos;app si riavvierà automaticamente al termine dell&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Ti consigliamo di passare alla &lt;font color=&quot;white&quot;&gt;versione Latest&lt;/font&gt;. Puoi tornare alla versione stabile in qualsiasi momento.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Le ultime funzioni e i miglioramenti sono ora completamente disponibili.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Versione dell&apos;app</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Versioni dell&apos;app</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>App precedente</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Passa alla versione stabile</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Uno sguardo veloce agli ultimi miglioramenti e correzioni</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Download dell&apos;aggiornamento</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Installazione dell&apos;aggiornamento</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium non può aggiornarsi mentre viene eseguito dall&apos;immagine disco. Spostalo nella cartella Applicazioni, aprilo da lì e riprova.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Microfono sì/no</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium non può aggiornarsi in questa cartella, che non è stata creata dal suo programma di installazione. Scarica la nuova versione dal nostro sito web e installala.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>La sessione è terminata</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Per giocare a questo gioco serve un account %1</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabile</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Più recente</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>SENZA NOME</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Il servizio su %1 non è stato trovato. Controlla la connessione a Internet.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Il servizio su %1 ha rifiutato la connessione. Riprova più tardi.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Non c’è un percorso verso il servizio su %1. Controlla la connessione a Internet.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Il servizio su %1 non ha risposto in tempo.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Il certificato del servizio su %1 non è attendibile.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>La connessione al servizio su %1 si è interrotta.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>L’accesso con Google non è stato completato. Riprova.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Questo dispositivo</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Il tuo account non è connesso su nessun altro dispositivo.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Nessun data center ha ancora risposto.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Account %1</translation>
    </message>
</context>
</TS>
