<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Попередження</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Політика конфіденційності</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Умови використання</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Передплатити й грати</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версія</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Що нового</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Грати</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Типово</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>СКАСУВАТИ</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ЗБЕРЕГТИ</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>ОНОВИТИ</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>НА ОБСЛУГОВУВАННІ</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>ОНОВИТИ</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Встановлено</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Безкоштовно</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Потрібна ліцензія</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>ВСТАНОВИТИ Й ГРАТИ</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>ПЕРЕЗАПУСТИТИ</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>МИША</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>КЛАВІАТУРА</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> І </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Контролер</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Січень</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Лютий</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Березень</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Квітень</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Травень</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Червень</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Липень</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Серпень</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Вересень</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Жовтень</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Листопад</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Грудень</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Хмарний геймінг</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Запускайте топові ігри&lt;br/&gt;майже на будь-якому пристрої під рукою</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Вхід</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Увійти через Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Увійти через Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Уперше у Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Створити обліковий запис</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Вашу e-mail не підтверджено</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Неправильні дані для входу</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Помилка сервера, спробуйте пізніше</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Запам&apos;ятати мене</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Забули пароль?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Увійдіть в обліковий запис</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Виникли проблеми?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Питання й відповіді</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Забули пароль?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Введіть e-mail, пов&apos;язану з обліковим записом.&lt;br/&gt;Ми надішлемо лист з інструкціями.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>Неправильна e-mail</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Не вдалося надіслати. Спробуйте пізніше</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Надіслати</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Згадали пароль?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Увійти</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>Лист для скидання пароля&lt;br/&gt;надіслано!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Посилання для скидання надіслано на вашу e-mail:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Дотримуйтеся вказівок у листі, щоб скинути пароль.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Не отримали листа? Перевірте теку «Спам» або &lt;a href=&quot;https://vantrelium.com&quot;&gt;надішліть лист ще раз</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Назад до входу</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Щонайменше 8 символів</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Повторіть пароль</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Реєструючись, ви приймаєте умови Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Зареєструватися</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Уже маєте обліковий запис Vantrelium?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Подорож починається!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Підтвердьте e-mail! Лист із посиланням для активації надіслано на адресу:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Не отримали листа? Перевірте теку «Спам» або</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>надішліть лист підтвердження ще раз</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>ОЙ :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>ТАК СОБІ...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>ЧУДОВО</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Схоже, у вас слабке інтернет-з&apos;єднання.
Скористайтеся порадами нижче.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>У вас слабке з&apos;єднання, тож ми не можемо гарантувати комфортну гру.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Не ідеально, але грати в доброї якості можна.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Усе чудово! Ви зовсім поруч із нашими дата-центрами.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>ТЕСТ З&apos;ЄДНАННЯ</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>РЕЗУЛЬТАТИ ТЕСТУ З&apos;ЄДНАННЯ</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>ПРОПУСКНА ЗДАТНІСТЬ (Мбіт/с)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>ВИМІРЯНО</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>РЕКОМЕНДОВАНО</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>ЗАТРИМКА (МС)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>ПОРАДИ ДЛЯ КРАЩОГО З&apos;ЄДНАННЯ</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;За можливості під&apos;єднайтеся кабелем замість Wi-Fi або перейдіть на роутер 5 ГГц&lt;/li&gt;&lt;li&gt;Зупиніть поточні завантаження й закрийте програми, що навантажують інтернет&lt;/li&gt;&lt;li&gt;Перевірте, чи ніхто не користується вашим з&apos;єднанням, і ввічливо попросіть не перевантажувати канал&lt;/li&gt;&lt;li&gt;Установіть надійний пароль Wi-Fi: ділитися із сусідами приємно, але дорого :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>На головну</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Перевірити знову</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>ДОДАТКОВІ НАЛАШТУВАННЯ</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Показувати стан з&apos;єднання під час гри</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Завжди запускати ігри на весь екран</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Зберігати пропорції</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Дозволити з&apos;єднання з далекими регіонами</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Надсилати звіти про збої застосунку</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>Під час пошуку вільних віртуальних машин вам доступно більше машин, але можливі ривки або більша затримка</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Мова інтерфейсу</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Змінити мову</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>НАЛАШТУВАННЯ ЗВУКУ</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Виведення</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Немає пристроїв виведення</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>ЗАПИС КЛІПІВ</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Мої записи з ігор</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Записуйте короткі кліпи з ігор тривалістю до 180 секунд. Докладніше в нашому &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Центрі допомоги&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>ВІДКРИТИ ТЕКУ З КЛІПАМИ</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>КОМБІНАЦІЇ КЛАВІШ</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Натисніть на вибрану комбінацію,&lt;br/&gt;щоб задати нову. Натисніть &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; для підтвердження.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>ТИПОВІ НАЛАШТУВАННЯ</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Повний екран увімк./вимк.</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Звільнити курсор</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Запис кліпу увімк./вимк.</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>ПОСІБНИК</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Пройдіть коротку екскурсію інтерфейсом, щоб освоїтися</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>ПОЧАТИ ДЕМОНСТРАЦІЮ</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Мій обліковий запис</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Готово!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Пароль змінено</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Нікнейм</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Чоловік</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Жінка</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Небінарна особа</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Стать</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Місяць</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Рік</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Посилання на Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>ЗБЕРЕГТИ ЗМІНИ</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Скасувати зміни?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Ви впевнені?
Жодні зміни не буде збережено</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>ПОВЕРНУТИСЯ ДО РЕДАГУВАННЯ</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>СКАСУВАТИ ЗМІНИ</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Усі зміни збережено</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>РЕДАГУВАТИ ПРОФІЛЬ</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Змінити пароль</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>а я взагалі народився?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Змінити аватар</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>ЗАВАНТАЖИТИ ФОТО</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>ВИПАДКОВИЙ</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Поточний пароль</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новий пароль</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Підтвердьте пароль</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>ПОТОЧНИЙ СЕАНС</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Активні пристрої</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Інші пристрої</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Закрити всі</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Оберіть мову</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Довге натискання</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Ця комбінація вже використовується</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>КЕРУВАТИ ПЕРЕДПЛАТАМИ</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Мої передплати</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>ВИ МОЖЕТЕ ГРАТИ</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>ВИ НЕ МОЖЕТЕ ГРАТИ</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>БЕЗКОШТОВНИЙ ЧАС:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Подробиці тарифу</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Стан передплати</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Більше списань не буде</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Ми намагаємося провести списання</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Наступне списання відбудеться за розкладом</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>ГІСТЬ</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Щоб грати, потрібно купити&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;передплату&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Передплатіть, щоб грати без обмежень</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>ПЕРЕДПЛАТИТИ</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Дата завершення</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Дата наступного платежу:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Передплатіть зараз і грайте без обмежень!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Оцініть ваш досвід</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Оберіть оцінку хрестовиною</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>ЗАЧЕКАЙТЕ...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>ЗАВАНТАЖЕННЯ</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>ОНОВЛЕННЯ</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Мої ігри</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>ГРУ ДОДАНО</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>ГРУ ВИЛУЧЕНО</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Її можна знайти в розділі «Мої ігри»</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Ви завжди можете знову додати її з магазину</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Пошук ігор</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Нічого не знайдено</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Більше не показувати</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Звіти про збої</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>Зміна набуде чинності після перезапуску застосунку</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>ХМАРНІ ЗБЕРЕЖЕННЯ</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Ваш прогрес зберігається на серверах ігрової платформи</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>ЛОКАЛЬНІ ЗБЕРЕЖЕННЯ</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Ваш прогрес зберігається на наших серверах</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>БЕЗ ЗБЕРЕЖЕНЬ</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Ця гра не зберігає прогрес</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Не вдалося завантажити зображення</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>для цієї гри потрібен обліковий запис</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>ВИЛУЧИТИ</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>ОТРИМАТИ ГРУ</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>СХОЖІ ІГРИ</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Дата виходу:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Видавець:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Офіційна сторінка гри</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Нещодавні</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Нові</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>ПРО ГРУ</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>Від А до Я</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>Від Я до А</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Популярні</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Усі жанри</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Усі платформи</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Сервіс на обслуговуванні</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Скоро повернемося</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Доступне оновлення</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>У вас остання версія застосунку</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Отримайте найновіші покращення для кращої продуктивності.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Оновлення не потрібні</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Чудово</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Щось пішло не так, спробуйте пізніше</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Оновлення, зачекайте</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Ой! Немає доступу до хмари Vantrelium!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Перевірте підключення до інтернету та спробуйте знову!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Перепідключитися</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>ЗВІЛЬНИТИ КУРСОР:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Довге натискання Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>ЗВІЛЬНЕННЯ КУРСОРА</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>ПОВНИЙ ЕКРАН УВІМК./ВИМК.:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Видалити обліковий запис</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Наступна вкладка</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Попередня вкладка</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>ЗНИЖКА</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>БЕЗКОШТОВНІ ВИХІДНІ</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Вам подарували&lt;br/&gt;ігровий час!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Витратьте його з розумом: спробуйте улюблену гру — будемо раді бачити вас потім серед передплатників!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Добре</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Ці дані дуже важливі нашій команді розробників, щоб покращувати застосунок і допомагати вам у разі потреби</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Це налаштування можна змінити в розділі «Налаштування» вашого профілю</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустити</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Дозволити</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>год</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>хв</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>секунд</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Віртуальну машину знайдено</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Час вийшов</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Ой</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Шукаємо наступну вільну віртуальну машину</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Місце в черзі:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Пробний період:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Пропустіть очікування й грайте без обмежень!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Можна запускати гру</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>З&apos;єднання перервано</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>Адміністратор вилучив вас із черги. Причина:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Гру запущено в іншому місці</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Ви збираєтеся покинути чергу</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Приблизний час очікування:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Почати</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Ваш прогрес&lt;br/&gt;може бути втрачено</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Не забудьте правильно вийти з гри</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Закрити застосунок</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Пересувайтеся меню хрестовиною</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>хто я?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Введення</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Немає пристроїв введення</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>ЩОБ ЗВІЛЬНИТИ МИШУ:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> НА КЛАВІАТУРІ</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>УТРИМУЙТЕ СИСТЕМНІ КНОПКИ</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>НА КОНТРОЛЕРІ</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>ШУКАЄМО НАЙБЛИЖЧИЙ ДАТА-ЦЕНТР...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>ПІДКЛЮЧАЄМОСЯ ДО СЕРВЕРА...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>ГОТУЄМО ВАШІ ЗБЕРЕЖЕННЯ...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>Сеанс завершиться після</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 хвилин бездіяльності</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Збереження</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Щоб зберегти прогрес,&lt;br/&gt;правильно вийдіть із гри</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Бездіяльність</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>У вашому регіоні немає вільних віртуальних машин</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Під&apos;єднатися до інших регіонів?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>Якість трансляції може змінюватися</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Завершити</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Під&apos;єднатися</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Відомості про сеанс</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Показати статистику</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID сеансу</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Завершити сеанс</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>ЗАГАЛЬНІ НАЛАШТУВАННЯ</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Чутливість</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Запис кліпів</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Короткі кліпи до 3 хв. Запис може помітно погіршити якість трансляції й потребує вільного місця на диску.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Запис/Стоп</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>НАЛАШТУВАННЯ ВІДЕО</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Яскравий</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>СКИНУТИ ДО ТИПОВИХ</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яскравість</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контраст</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насиченість</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Сховати подробиці</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Показати подробиці</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>З&apos;єднання із сервером нестабільне. Якість сеансу може знизитися.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>ЗРОЗУМІЛО</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Бітрейт</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Мбіт/с</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS трансляції</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS декодування</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Затримка</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Ми не бачимо жодної активності</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>Поточний сеанс завершиться через</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>Я ТУТ</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Не вдалося зберегти кліп. Перевірте вільне місце на диску та спробуйте знову.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Запис</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Обробка...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Помилка!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Збережено!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далі</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Дата наступного списання</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Дата активації</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Дата останнього списання</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Керування передплатами</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>З&apos;ЄДНАННЯ ІЗ СЕРВЕРОМ НЕСТАБІЛЬНЕ</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Можливо, проблема в мережевому підключенні чи налаштуваннях пристрою, або ви надто далеко від наших серверів</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Ця черга більше не активна. Спробуйте знову</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Ви в черзі</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Завершити сеанс</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Ви впевнені?
Усі незбережені дані буде втрачено</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Використовуйте клавішу-модифікатор (Shift/Alt/Ctrl) + будь-яку іншу клавішу.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>ДЯКУЄМО ЗА ГРУ!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>До зустрічі!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Активуйте
передплату</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Оберіть тариф&lt;br/&gt;і починайте грати</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>ПОКИ ПРОПУСТИТИ</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Зберігаємо ваш прогрес...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Ваша попередня гра зберігається.&lt;br/&gt;Спробуйте трохи пізніше.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>Користувача заблоковано</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Зверніться до нашої служби підтримки.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>Попередній сеанс буде завершено</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Можливо, гру вже запущено?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Почати новий сеанс?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Запустити</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Гру запущено:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Продовжити грати в цю гру?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Запустити нову гру?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>НЕ ВДАЛОСЯ ПІДКЛЮЧИТИСЯ</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Можливо, проблема в мережевому підключенні чи налаштуваннях пристрою</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Апаратний декодер відсутній або несправний. Якість трансляції може погіршитися.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>ГАРАЗД, ПОЇХАЛИ</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Помилка налаштування</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Перевірте, що пристрій не зайнятий монопольно іншим застосунком.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Ви справді хочете піти?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Не вдалося вийти з облікового запису</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Підтвердження</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Оберіть нове зображення для аватара</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Не вдалося отримати відомості про гру, спробуйте пізніше.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Не вдалося додати гру до списку
Спробуйте пізніше</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Не вдалося вилучити гру зі списку
Спробуйте пізніше</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Не вдалося отримати шлюзи. Спробуйте пізніше.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>гра</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Зважте: у цієї гри є обмеження запусків, установлене третьою стороною </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Перед початком</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium дає змогу грати у ваші ігри на наших серверах&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Щоб грати в цю гру,&lt;br/&gt;увійдіть у свій&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>обліковий запис</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Перепрошуємо</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Не вдалося запустити гру.&lt;br/&gt;Спробуйте трохи пізніше.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>ВИБАЧТЕ, НЕМАЄ ВІЛЬНИХ РЕСУРСІВ</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Спробуйте пізніше</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>ОЙ... ЩОСЬ ПІШЛО НЕ ТАК</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Наша служба підтримки готова допомогти — повідомте нам!</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Трансляція</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Changing FPS may lead to temporary stream freeze</source>
        <translation>Зміна FPS може ненадовго заморозити трансляцію</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Залежить від реальної швидкості вашого інтернету</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Докладніше про цю гру можна дізнатися на</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Усі права на ігри та їхній вміст належать видавцям та іншим правовласникам. Запускати гру через віддалений ігровий робочий стіл Vantrelium можна, лише якщо ви купили її в офіційного дистриб&apos;ютора.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Перейти на Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Піти</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Бібліотека</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Встановити</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профіль</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Заблокувати курсор</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Розробник</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Медіа</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Прокручуйте &lt;b&gt;тригерами&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Показувати значок у треї</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Відскануйте QR-код телефоном</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Вхід через QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Увімк.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не підключено</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Захищена</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрита</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Підключатися до мережі автоматично</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Не вдалося підключитися</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Від&apos;єднати</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>Wi-Fi вимкнено</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Увімкніть Wi-Fi, щоб під&apos;єднатися до доступної мережі.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Немає підключення до інтернету</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Розкладка клавіатури</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Вимкнути</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Ви справді хочете вимкнути пристрій?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Для цієї гри потрібен ігровий обліковий запис</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>ЗАРАЗ НЕДОСТУПНО</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Під&apos;єднати</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Від&apos;єднати пару</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Намагаємося підключитися...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Дивитися всі</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Назад до результатів</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Затримка (мс)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримувати</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Оновитися</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Спробуйте застосунок Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Допоможіть нам стати кращими!&lt;br/&gt;Спробуйте новий застосунок і розкажіть, що думаєте!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Повернутися до стабільної версії можна в розділі «Налаштування» вашого профілю</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Оновити застосунок</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Готуємо зміну версії застосунку. Він перезапуститься автоматично, коли оновлення завершиться.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Радимо перейти на &lt;font color=&quot;white&quot;&gt;версію Latest&lt;/font&gt;. Повернутися до стабільної версії можна будь-коли.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Найновіші функції та покращення тепер повністю доступні вам.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Версія застосунку</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Версії застосунку</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Старий застосунок</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Перейти на стабільну</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Що нового</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Коротко про останні покращення та виправлення</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Завантаження оновлення</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Встановлення оновлення</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium не може оновитися, поки запущений з образу диска. Перемістіть його в теку «Програми», відкрийте звідти й спробуйте знову.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Мікрофон увімк./вимк.</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium не може оновитися в цій теці: її створив не інсталятор застосунку. Завантажте нову версію з нашого сайту та встановіть її.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>Сеанс завершено</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Для цієї гри потрібен обліковий запис %1</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Стабільна</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Найновіша</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>БЕЗ ІМЕНІ</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Сервіс за адресою %1 не знайдено. Перевірте підключення до інтернету.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Сервіс за адресою %1 відхилив підключення. Спробуйте пізніше.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Немає маршруту до сервісу за адресою %1. Перевірте підключення до інтернету.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Сервіс за адресою %1 не відповів вчасно.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Сертифікату сервісу за адресою %1 не можна довіряти.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>З’єднання із сервісом за адресою %1 перервано.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>Вхід через Google не завершено. Спробуйте ще раз.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Цей пристрій</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Ваш обліковий запис не використовується на жодному іншому пристрої.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Жоден центр обробки даних ще не відповів.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Обліковий запис %1</translation>
    </message>
</context>
</TS>
