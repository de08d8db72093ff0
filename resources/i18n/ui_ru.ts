<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Условия использования</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Подписаться и играть</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Что нового</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Играть</translation>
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
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>ОБНОВИТЬ</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>НА ОБСЛУЖИВАНИИ</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>ОБНОВИТЬ</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Установлено</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Бесплатно</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Нужна лицензия</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>УСТАНОВИТЬ И ИГРАТЬ</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>ПЕРЕЗАПУСТИТЬ</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>МЫШЬ</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>КЛАВИАТУРА</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> И </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Контроллер</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Облачный гейминг</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Запускайте топовые игры&lt;br/&gt;почти на любом устройстве под рукой</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Войти через Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Войти через Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Впервые в Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Ваш e-mail не подтверждён</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Неверные данные для входа</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Ошибка сервера, попробуйте позже</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Запомнить меня</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Забыли пароль?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Войдите в аккаунт</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Возникли проблемы?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Вопросы и ответы</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Забыли пароль?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Введите e-mail, привязанный к аккаунту.&lt;br/&gt;Мы пришлём письмо с инструкциями.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>Неверный e-mail</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Не удалось отправить. Попробуйте позже</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Вспомнили пароль?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>Письмо для сброса пароля&lt;br/&gt;отправлено!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Ссылка для сброса отправлена на ваш e-mail:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Следуйте указаниям в письме, чтобы сбросить пароль.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Не получили письмо? Проверьте папку «Спам» или &lt;a href=&quot;https://vantrelium.com&quot;&gt;отправьте письмо ещё раз</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Назад ко входу</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Не менее 8 символов</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Повторите пароль</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Регистрируясь, вы принимаете условия Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Зарегистрироваться</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Уже есть аккаунт Vantrelium?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Путешествие начинается!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Подтвердите e-mail! Письмо со ссылкой для активации отправлено на адрес:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Не получили письмо? Проверьте папку «Спам» или</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>отправьте письмо с подтверждением ещё раз</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>УВЫ :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>ТАК СЕБЕ...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>ОТЛИЧНО</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Похоже, у вас слабое интернет-соединение.
Воспользуйтесь советами ниже.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>У вас слабое соединение, поэтому мы не можем гарантировать комфортную игру.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Не идеально, но играть в хорошем качестве можно.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Всё отлично! Вы совсем близко к нашим дата-центрам.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>ТЕСТ СОЕДИНЕНИЯ</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>РЕЗУЛЬТАТЫ ТЕСТА СОЕДИНЕНИЯ</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>ПРОПУСКНАЯ СПОСОБНОСТЬ (Мбит/с)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>ИЗМЕРЕНО</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>РЕКОМЕНДУЕТСЯ</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>ЗАДЕРЖКА (МС)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>СОВЕТЫ ПО УЛУЧШЕНИЮ СОЕДИНЕНИЯ</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;По возможности подключитесь кабелем вместо Wi-Fi или перейдите на роутер 5 ГГц&lt;/li&gt;&lt;li&gt;Остановите текущие загрузки и закройте программы, нагружающие интернет&lt;/li&gt;&lt;li&gt;Проверьте, не пользуется ли кто-то вашим соединением, и вежливо попросите не перегружать канал&lt;/li&gt;&lt;li&gt;Поставьте надёжный пароль на Wi-Fi: делиться с соседями приятно, но дорого :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>На главную</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Проверить снова</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>ДОПОЛНИТЕЛЬНЫЕ НАСТРОЙКИ</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Показывать состояние соединения в игре</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Всегда запускать игры на весь экран</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Сохранять пропорции</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Разрешить подключение к дальним регионам</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Отправлять отчёты о сбоях приложения</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>При поиске свободных виртуальных машин вам доступно больше машин, но возможны рывки или повышенная задержка</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Сменить язык</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>НАСТРОЙКИ ЗВУКА</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Нет устройств вывода</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>ЗАПИСЬ КЛИПОВ</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Мои записи из игр</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Записывайте короткие клипы из игр длиной до 180 секунд. Подробнее в нашем &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Центре помощи&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>ОТКРЫТЬ ПАПКУ С КЛИПАМИ</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>СОЧЕТАНИЯ КЛАВИШ</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Нажмите на выбранное сочетание,&lt;br/&gt;чтобы задать новое. Нажмите &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; для подтверждения.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>НАСТРОЙКИ ПО УМОЛЧАНИЮ</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Полный экран вкл./выкл.</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Освободить курсор</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Запись клипа вкл./выкл.</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>РУКОВОДСТВО</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Пройдите короткую экскурсию по интерфейсу, чтобы освоиться</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>НАЧАТЬ ДЕМОНСТРАЦИЮ</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Мой аккаунт</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Готово!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Пароль изменён</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Никнейм</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Мужчина</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Женщина</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Небинарный</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Ссылка на Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>СОХРАНИТЬ ИЗМЕНЕНИЯ</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Отменить изменения?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Вы уверены?
Все изменения не будут сохранены</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>ВЕРНУТЬСЯ К РЕДАКТИРОВАНИЮ</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>ОТМЕНИТЬ</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Все изменения сохранены</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>РЕДАКТИРОВАТЬ ПРОФИЛЬ</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>а я вообще родился?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Сменить аватар</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>ЗАГРУЗИТЬ ФОТО</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>СЛУЧАЙНЫЙ</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Текущий пароль</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Подтвердите пароль</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>ТЕКУЩИЙ СЕАНС</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Активные устройства</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Другие устройства</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Закрыть все</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Выберите язык</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Долгое нажатие</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Это сочетание уже используется</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>УПРАВЛЯТЬ ПОДПИСКАМИ</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Мои подписки</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>ВЫ МОЖЕТЕ ИГРАТЬ</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>ВЫ НЕ МОЖЕТЕ ИГРАТЬ</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>БЕСПЛАТНОЕ ВРЕМЯ:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Подробности тарифа</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Статус подписки</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Больше списаний не будет</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Мы пытаемся провести списание</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Следующее списание пройдёт по расписанию</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>ГОСТЬ</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Чтобы играть, нужно купить&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;подписку&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Подпишитесь, чтобы играть без ограничений</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>ПОДПИСАТЬСЯ</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Дата окончания</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Дата следующего платежа:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Подпишитесь сейчас и играйте без ограничений!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Оцените ваш опыт</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Выберите оценку крестовиной</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>ПОДОЖДИТЕ...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>ЗАГРУЗКА</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>ОБНОВЛЕНИЕ</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Мои игры</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>ИГРА ДОБАВЛЕНА</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>ИГРА УДАЛЕНА</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Её можно найти в разделе «Мои игры»</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Вы всегда можете снова добавить её из магазина</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Поиск игр</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Ничего не найдено</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Больше не показывать</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Отчёты о сбоях</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>Изменение вступит в силу после перезапуска приложения</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>ОБЛАЧНЫЕ СОХРАНЕНИЯ</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Ваш прогресс сохраняется на серверах игровой платформы</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>ЛОКАЛЬНЫЕ СОХРАНЕНИЯ</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Ваш прогресс сохраняется на наших серверах</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>БЕЗ СОХРАНЕНИЙ</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Эта игра не сохраняет прогресс</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Не удалось загрузить изображение</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>для этой игры нужен аккаунт</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>УДАЛИТЬ</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>ПОЛУЧИТЬ ИГРУ</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>ПОХОЖИЕ ИГРЫ</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Дата выхода:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Издатель:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Официальная страница игры</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новые</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>ОБ ИГРЕ</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>От А до Я</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>От Я до А</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Популярные</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Все жанры</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Все платформы</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Сервис на обслуживании</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Скоро вернёмся</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>У вас последняя версия приложения</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Получите последние улучшения для лучшей производительности.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Обновления не требуются</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Отлично</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Что-то пошло не так, попробуйте позже</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Обновление, подождите</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Увы! Нет доступа к облаку Vantrelium!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Проверьте подключение к интернету и попробуйте снова!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Переподключиться</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>ОСВОБОДИТЬ КУРСОР:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Долгое нажатие Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>ОСВОБОЖДЕНИЕ КУРСОРА</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>ПОЛНЫЙ ЭКРАН ВКЛ./ВЫКЛ.:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Удалить аккаунт</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Следующая вкладка</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Предыдущая вкладка</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>СКИДКА</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>БЕСПЛАТНЫЕ ВЫХОДНЫЕ</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Вам подарили&lt;br/&gt;игровое время!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Потратьте его с умом: опробуйте любимую игру — будем рады видеть вас потом среди подписчиков!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Эти данные очень важны нашей команде разработчиков, чтобы улучшать приложение и помогать вам при необходимости</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Эту настройку можно изменить в разделе «Настройки» вашего профиля</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>секунд</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Виртуальная машина найдена</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Время вышло</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Упс</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Ищем следующую свободную виртуальную машину</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Место в очереди:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Пробный период:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Пропустите ожидание и играйте без ограничений!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Можно запускать игру</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Соединение прервано</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>Администратор удалил вас из очереди. Причина:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Игра запущена в другом месте</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Вы собираетесь покинуть очередь</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Примерное время ожидания:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Ваш прогресс&lt;br/&gt;может быть потерян</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Не забудьте правильно выйти из игры</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Закрыть приложение</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Перемещайтесь по меню крестовиной</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>кто я?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Нет устройств ввода</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>ЧТОБЫ ОСВОБОДИТЬ МЫШЬ:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> НА КЛАВИАТУРЕ</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>УДЕРЖИВАЙТЕ СИСТЕМНЫЕ КНОПКИ</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>НА КОНТРОЛЛЕРЕ</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>ИЩЕМ БЛИЖАЙШИЙ ДАТА-ЦЕНТР...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>ПОДКЛЮЧАЕМСЯ К СЕРВЕРУ...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>ГОТОВИМ ВАШИ СОХРАНЕНИЯ...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>Сеанс завершится после</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 минут бездействия</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Сохранения</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Чтобы сохранить прогресс,&lt;br/&gt;правильно выйдите из игры</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Бездействие</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>В вашем регионе нет свободных виртуальных машин</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Подключиться к другим регионам?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>Качество трансляции может меняться</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Сведения о сеансе</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Показать статистику</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID сеанса</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Завершить сеанс</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>ОБЩИЕ НАСТРОЙКИ</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Запись клипов</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Короткие клипы до 3 мин. Запись может заметно ухудшить качество трансляции и требует свободного места на диске.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Запись/Стоп</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>НАСТРОЙКИ ВИДЕО</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Яркий</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>СБРОСИТЬ К УМОЛЧАНИЯМ</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контраст</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Скрыть подробности</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Показать подробности</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>Соединение с сервером нестабильно. Качество сеанса может снизиться.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>ПОНЯТНО</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Мбит/с</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS трансляции</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS декодирования</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Мы не видим никакой активности</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>Текущий сеанс завершится через</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>Я ЗДЕСЬ</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Не удалось сохранить клип. Проверьте свободное место на диске и попробуйте снова.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Обработка...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Ошибка!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Сохранено!</translation>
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
        <translation>Далее</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Дата следующего списания</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Дата активации</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Дата последнего списания</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Управление подписками</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>СОЕДИНЕНИЕ С СЕРВЕРОМ НЕСТАБИЛЬНО</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Возможно, проблема в сетевом подключении или настройках устройства, или вы слишком далеко от наших серверов</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Эта очередь больше не активна. Попробуйте снова</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Вы в очереди</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Завершить сеанс</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Вы уверены?
Все несохранённые данные будут потеряны</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Используйте клавишу-модификатор (Shift/Alt/Ctrl) + любую другую клавишу.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>СПАСИБО ЗА ИГРУ!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>До скорой встречи!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Активируйте
подписку</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Выберите тариф&lt;br/&gt;и начинайте играть</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>ПОКА ПРОПУСТИТЬ</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Сохраняем ваш прогресс...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Ваша предыдущая игра сохраняется.&lt;br/&gt;Попробуйте чуть позже.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>Пользователь заблокирован</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Обратитесь в нашу службу поддержки.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>Предыдущий сеанс будет завершён</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Возможно, игра уже запущена?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Начать новый сеанс?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Игра запущена:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Продолжить играть в эту игру?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Запустить новую игру?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>НЕ УДАЛОСЬ ПОДКЛЮЧИТЬСЯ</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Возможно, проблема в сетевом подключении или настройках устройства</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Аппаратный декодер отсутствует или неисправен. Качество трансляции может ухудшиться.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>ХОРОШО, ПОЕХАЛИ</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Ошибка настройки</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Проверьте, что устройство не занято монопольно другим приложением.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Вы действительно хотите уйти?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Не удалось выйти из аккаунта</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Выберите новое изображение для аватара</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Не удалось получить сведения об игре, попробуйте позже.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Не удалось добавить игру в список
Попробуйте позже</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Не удалось удалить игру из списка
Попробуйте позже</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Не удалось получить шлюзы. Попробуйте позже.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>игра</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Учтите: у этой игры есть ограничение запусков, установленное третьей стороной </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Перед началом</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium позволяет играть в ваши игры на наших серверах&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Чтобы играть в эту игру,&lt;br/&gt;войдите в свой&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>аккаунт</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Приносим извинения</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Не удалось запустить игру.&lt;br/&gt;Попробуйте чуть позже.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>ИЗВИНИТЕ, НЕТ СВОБОДНЫХ РЕСУРСОВ</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Попробуйте позже</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>УПС... ЧТО-ТО ПОШЛО НЕ ТАК</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Наша служба поддержки готова помочь — сообщите нам!</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Трансляция</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Changing FPS may lead to temporary stream freeze</source>
        <translation>Смена FPS может ненадолго заморозить трансляцию</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Зависит от реальной скорости вашего интернета</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Подробнее об этой игре можно узнать на</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Все права на игры и их содержимое принадлежат издателям и другим правообладателям. Запускать игру через удалённый игровой рабочий стол Vantrelium можно, только если вы купили её у официального дистрибьютора.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Перейти на Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Уйти</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Заблокировать курсор</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Разработчик</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Медиа</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Прокручивайте &lt;b&gt;триггерами&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Показывать значок в трее</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Отсканируйте QR-код телефоном</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Вход по QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Защищённая</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открытая</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Подключаться к сети автоматически</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Не удалось подключиться</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>Wi-Fi выключен</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Включите Wi-Fi, чтобы подключиться к доступной сети.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Нет подключения к интернету</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Раскладка клавиатуры</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Вы действительно хотите выключить устройство?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Для этой игры нужен игровой аккаунт</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>СЕЙЧАС НЕДОСТУПНО</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Связать</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Отвязать</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Пытаемся подключиться...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Смотреть все</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Назад к результатам</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Задержка (мс)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Удерживать</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Обновиться</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Попробуйте приложение Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Помогите нам стать лучше!&lt;br/&gt;Попробуйте новое приложение и расскажите, что думаете!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Вернуться к стабильной версии можно в разделе «Настройки» вашего профиля</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Обновить приложение</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Готовим смену версии приложения. Оно перезапустится автоматически, когда обновление завершится.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Рекомендуем перейти на &lt;font color=&quot;white&quot;&gt;версию Latest&lt;/font&gt;. Вернуться к стабильной версии можно в любой момент.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Новейшие функции и улучшения теперь полностью доступны вам.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Версия приложения</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Версии приложения</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Старое приложение</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Перейти на стабильную</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Что нового</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Коротко о последних улучшениях и исправлениях</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Загрузка обновления</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Установка обновления</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium не может обновиться, пока запущен с образа диска. Переместите его в папку «Программы», откройте оттуда и попробуйте снова.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Микрофон вкл./выкл.</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium не может обновиться в этой папке: её создал не установщик приложения. Скачайте новую версию с нашего сайта и установите её.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>Сеанс завершён</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Для этой игры нужна учётная запись %1</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Стабильная</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Последняя</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>БЕЗ ИМЕНИ</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Сервис по адресу %1 не найден. Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Сервис по адресу %1 отклонил подключение. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Нет маршрута к сервису по адресу %1. Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Сервис по адресу %1 не ответил вовремя.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Сертификату сервиса по адресу %1 нельзя доверять.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>Подключение к сервису по адресу %1 прервано.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>Вход через Google не завершён. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Это устройство</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Ваша учётная запись не используется ни на одном другом устройстве.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Ни один центр обработки данных пока не ответил.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Учётная запись %1</translation>
    </message>
</context>
</TS>
