<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Termos e condições</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Assine e jogue</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Novidades</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jogar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SALVAR</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>ATUALIZAR</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>EM MANUTENÇÃO</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>ATUALIZAR</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Grátis</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Licença necessária</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALAR E JOGAR</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>REINICIAR AGORA</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>MOUSE</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>TECLADO</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> E </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controle</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Janeiro</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Fevereiro</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Março</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junho</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julho</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Setembro</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Outubro</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembro</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezembro</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Jogos na nuvem</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Rode jogos de ponta com&lt;br/&gt;quase qualquer dispositivo à mão</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Entrar com Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Entrar com Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Novo no Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Criar uma conta</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Seu e-mail não foi verificado</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Credenciais incorretas</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Erro no servidor, tente novamente mais tarde</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Lembrar de mim</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Esqueceu a senha?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Entre na sua conta</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Com problemas?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Esqueceu a senha?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Digite o e-mail associado à sua conta.&lt;br/&gt;Enviaremos uma mensagem com as instruções.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>O e-mail é inválido</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Não foi possível enviar. Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Lembrou a senha?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>O e-mail de redefinição&lt;br/&gt;foi enviado!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>O link de redefinição foi enviado para o seu e-mail:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Siga as instruções do e-mail para redefinir sua senha.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Não recebeu o e-mail? Verifique a pasta de spam ou &lt;a href=&quot;https://vantrelium.com&quot;&gt;reenvie o e-mail</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Voltar para o login</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Pelo menos 8 caracteres</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repita a senha</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Ao se cadastrar, você aceita os termos do Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Cadastrar</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Já tem uma conta Vantrelium?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Que a jornada comece!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Confirme seu e-mail! A mensagem com o link de ativação foi enviada para:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Não recebeu o e-mail? Verifique a pasta de spam ou</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>reenvie o e-mail de confirmação</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>PUXA :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>MAIS OU MENOS...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>EXCELENTE</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Parece que sua conexão com a internet está fraca.
Siga as dicas abaixo.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>Sua conexão está fraca; por isso não podemos garantir uma boa experiência de jogo.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Não é perfeita, mas você ainda pode jogar com boa qualidade.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Tudo ótimo! Você está bem perto dos nossos data centers.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>TESTE DE CONEXÃO</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>RESULTADOS DO TESTE DE CONEXÃO</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>LARGURA DE BANDA (Mbps)</translation>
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
        <translation>LATÊNCIA (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>DICAS PARA MELHORAR A CONEXÃO</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Use cabo em vez de Wi-Fi (se possível) ou mude para um roteador de 5 GHz&lt;/li&gt;&lt;li&gt;Pare os downloads em andamento e feche os programas que consomem internet&lt;/li&gt;&lt;li&gt;Verifique se alguém está usando sua conexão e peça com gentileza para não sobrecarregar a rede&lt;/li&gt;&lt;li&gt;Defina uma senha forte no Wi-Fi: compartilhar com os vizinhos é legal, mas sai caro :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Voltar ao início</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Verificar de novo</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Sobre o programa</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>CONFIGURAÇÕES AVANÇADAS</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Mostrar o status da conexão durante o jogo</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Sempre iniciar os jogos em tela cheia</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Manter a proporção da imagem</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Permitir conexão com regiões distantes</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Compartilhar relatórios de falhas do app</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>Ao procurar máquinas virtuais disponíveis, você tem acesso a mais máquinas, mas pode haver travadas ou mais latência</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Idioma da interface</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Mudar idioma</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>CONFIGURAÇÕES DE ÁUDIO</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Nenhum dispositivo de saída</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>GRAVAÇÃO DE CLIPES</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Minhas gravações no jogo</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Grave clipes curtos do jogo, de até 180 segundos. Mais informações na nossa &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Central de ajuda&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>ABRIR A PASTA DOS CLIPES</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>ATALHOS</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Clique na combinação escolhida&lt;br/&gt;para definir uma nova. Pressione &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; para confirmar.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>CONFIGURAÇÃO PADRÃO</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Tela cheia liga/desliga</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Liberar o cursor</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Gravação de clipes liga/desliga</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>GUIA DO USUÁRIO</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Faça um tour rápido pela interface para se orientar</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>INICIAR DEMONSTRAÇÃO</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Minha conta</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Tudo certo!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>A senha foi alterada</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Apelido</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Homem</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Mulher</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Não binário</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Gênero</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mês</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Link do Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefone</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>SALVAR ALTERAÇÕES</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Descartar as alterações?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Tem certeza?
Nenhuma alteração será salva</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>VOLTAR A EDITAR</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>DESCARTAR</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Todas as alterações foram salvas</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>EDITAR PERFIL</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Alterar senha</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>será que eu nasci?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Alterar avatar</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>ENVIAR FOTO</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>ALEATÓRIO</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Senha atual</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nova senha</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmar senha</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>SESSÃO ATUAL</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Dispositivos ativos</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Outros dispositivos</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Encerrar todas</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Escolha seu idioma</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Pressionar e segurar</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Esta combinação já está em uso</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>GERENCIAR MINHAS ASSINATURAS</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Minhas assinaturas</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>VOCÊ PODE JOGAR</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>VOCÊ NÃO PODE JOGAR</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>TEMPO GRÁTIS:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Detalhes do plano</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Status da assinatura</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Nenhum outro pagamento será cobrado</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Estamos tentando fazer a cobrança</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>A próxima cobrança será feita conforme o previsto</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>CONVIDADO</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Para jogar, você precisa comprar uma&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;assinatura&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Assine para jogar sem limites</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>ASSINAR</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Data de validade</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Próxima data de pagamento:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Assine agora para jogar sem limites!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Avalie sua experiência</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Use o direcional para escolher a nota</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>AGUARDE...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>CARREGANDO</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>ATUALIZANDO</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Meus jogos</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>O JOGO FOI ADICIONADO</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>O JOGO FOI REMOVIDO</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Você vai encontrá-lo em Meus jogos</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Você pode adicioná-lo de novo pela loja quando quiser</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Buscar jogos</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Nenhum resultado encontrado</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Relatórios de falhas</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>A mudança terá efeito depois que o aplicativo reiniciar</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>SALVAMENTO NA NUVEM</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Seu progresso é salvo nos servidores da plataforma do jogo</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>SALVAMENTO LOCAL</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Seu progresso é salvo nos nossos servidores</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>SEM SALVAMENTO DE PROGRESSO</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Este jogo não salva o progresso</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Não foi possível carregar a imagem</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>é preciso uma conta para jogar este jogo</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>REMOVER</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>OBTER O JOGO</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>JOGOS RELACIONADOS</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Data de lançamento:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Publicadora:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Página oficial do jogo</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recentes</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Novos</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>SOBRE</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>De A a Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>De Z a A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Populares</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Todos os gêneros</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Todas as plataformas</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>O serviço está em manutenção</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Voltaremos em breve</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Seu aplicativo está atualizado</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Receba as últimas melhorias para um desempenho melhor.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Nenhuma atualização necessária</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Incrível</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Algo deu errado, tente mais tarde</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Atualizando, aguarde</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Puxa! Não conseguimos acessar a nuvem do Vantrelium!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Verifique sua conexão com a internet e tente novamente!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>LIBERAR O CURSOR:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Segurar Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>LIBERAÇÃO DO CURSOR</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>TELA CHEIA LIGA/DESLIGA:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Excluir minha conta</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Próxima aba</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Aba anterior</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>EM PROMOÇÃO</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>FIM DE SEMANA GRÁTIS</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Mais informações</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Você ganhou&lt;br/&gt;tempo de presente!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Aproveite bem, teste seu jogo favorito: queremos ver você depois entre os nossos assinantes!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Certo</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Esses dados são essenciais para que nossa equipe de desenvolvimento melhore sua experiência e possa ajudar você quando precisar</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Você pode mudar esta configuração na seção Configurações do seu perfil</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Pular</translation>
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
        <translation>O tempo acabou</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Ops</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Procurando a próxima máquina virtual disponível</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Posição na fila:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Teste grátis:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Pule a espera e jogue sem limites!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Você já pode iniciar o jogo</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Você foi desconectado</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>O administrador removeu você da fila. Motivo:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>O jogo foi iniciado em outro lugar</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Você está prestes a sair da fila</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Tempo de espera estimado:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Seu progresso&lt;br/&gt;pode ser perdido</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Não esqueça de sair do jogo corretamente</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Fechar o app</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Use o direcional para navegar pelo menu</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>quem sou eu?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Nenhum dispositivo de entrada</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>PARA LIBERAR O MOUSE:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> NO TECLADO</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>SEGURE OS BOTÕES DO SISTEMA</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>NO CONTROLE</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>PROCURANDO O DATA CENTER MAIS PRÓXIMO...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>CONECTANDO AO SERVIDOR...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>PREPARANDO SEUS DADOS SALVOS...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>A sessão será encerrada após</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minutos de inatividade</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Salvamentos</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Para salvar o progresso,&lt;br/&gt;saia do jogo corretamente</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inatividade</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>Nenhuma máquina virtual disponível na sua região</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Quer se conectar a outras regiões?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>A qualidade da transmissão pode variar</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Encerrar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Informações da sessão</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Mostrar estatísticas</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID da sessão</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Encerrar sessão</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>CONFIGURAÇÕES GERAIS</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilidade</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Gravação de clipes</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Clipes curtos de até 3 min. A gravação pode afetar bastante a qualidade da transmissão e exige espaço livre em disco.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Gravar/Parar</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>CONFIGURAÇÕES DE VÍDEO</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>RESTAURAR O PADRÃO</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Ocultar informações avançadas</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Mostrar informações avançadas</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>A conexão com o servidor está instável. A qualidade da sessão pode cair.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>ENTENDI</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Taxa de bits</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS da transmissão</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS decodificados</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latência</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Não detectamos nenhuma atividade</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>A sessão atual será encerrada em</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>AINDA ESTOU AQUI</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Não foi possível salvar o clipe. Verifique o espaço livre em disco e tente novamente.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processando...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Falhou!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Salvo!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Próxima data de cobrança</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Data de ativação</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Última data de cobrança</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Gerenciar assinaturas</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>A CONEXÃO COM O SERVIDOR NÃO ESTÁ ESTÁVEL</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Pode haver um problema com sua conexão de rede ou com as configurações do dispositivo, ou você está longe demais dos nossos servidores</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Esta fila não está mais ativa. Tente novamente</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Você entrou na fila</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Encerrar a sessão</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Tem certeza?
Todos os dados não salvos serão perdidos</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Use uma tecla modificadora (Shift/Alt/Ctrl) + qualquer outra tecla.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>OBRIGADO POR JOGAR!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>Até breve!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Ative sua
assinatura</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Escolha seu plano&lt;br/&gt;e comece a jogar</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>PULAR POR ENQUANTO</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Salvando seu progresso...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Seu jogo anterior está sendo salvo.&lt;br/&gt;Tente novamente daqui a pouco.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>O usuário está bloqueado</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Entre em contato com nossa equipe de suporte.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>A sessão anterior será encerrada</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Será que este jogo já está rodando?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Quer iniciar uma nova sessão?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>O jogo está rodando:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Quer continuar jogando este jogo?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Quer iniciar um novo jogo?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>NÃO CONSEGUIMOS CONECTAR VOCÊ</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Pode haver um problema com sua conexão de rede ou com as configurações do dispositivo</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>O decodificador de hardware está ausente ou com defeito. A qualidade da transmissão pode piorar.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, VAMOS LÁ</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Falha na configuração</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Verifique se o dispositivo não está sendo usado de forma exclusiva por outro aplicativo.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Tem certeza de que quer sair?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Não foi possível desconectar o usuário</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmação</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Escolha uma nova imagem de avatar</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Não foi possível obter as informações do jogo, tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Não foi possível adicionar o jogo à lista
Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Não foi possível remover o jogo da lista
Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Não foi possível obter os gateways. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>jogo</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Lembre-se de que este jogo tem um limite de inicializações definido por terceiros </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Antes de começar</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Saiba mais</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Com o Vantrelium você joga seus jogos nos nossos servidores&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Para jogar este jogo,&lt;br/&gt;você precisa entrar na sua&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>conta</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Pedimos desculpas</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Não conseguimos iniciar seu jogo.&lt;br/&gt;Tente novamente daqui a pouco.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>DESCULPE, NENHUM RECURSO DISPONÍVEL</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>OPS... ALGO DEU ERRADO</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Nossa equipe de suporte está pronta para ajudar, avise a gente!</translation>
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
        <translation>Mudar o FPS pode congelar a transmissão por um momento</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Pode variar conforme a velocidade real da sua internet</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Para mais informações sobre este jogo, visite</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Todos os direitos sobre os jogos e seu conteúdo pertencem às publicadoras e aos demais proprietários. Você só pode rodar um jogo no desktop de jogos remoto do Vantrelium se comprar o jogo de um distribuidor oficial.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Mude para o Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Sair</translation>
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
        <translation>Sair</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Travar o cursor</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Desenvolvedora</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Mídia</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Use os &lt;b&gt;gatilhos&lt;/b&gt; para rolar</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Mostrar o ícone na bandeja</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Use o celular para ler o código QR</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Acesso por QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Conexões</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexão</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Não conectado</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Protegida</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aberta</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Conectar à rede automaticamente</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Falha na conexão</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ativado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>O Wi-Fi está desligado</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Ligue o Wi-Fi para se conectar a uma rede disponível.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Sem conexão com a internet</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Layout do teclado</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Quer mesmo desligar?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>É preciso uma conta do jogo para jogar este jogo</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>INDISPONÍVEL NO MOMENTO</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Parear</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Desparear</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Tentando conectar...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Ver tudo</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Voltar aos resultados</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latência (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Segurar</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Experimente o app Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Ajude-nos a melhorar sua experiência!&lt;br/&gt;Experimente o novo app e diga o que achou!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Você pode voltar para a versão estável na seção Configurações do seu perfil</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Atualizar o app</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Estamos preparando a troca de versão do seu app. Ele vai reiniciar automaticamente quando a atualização terminar.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Recomendamos atualizar para a &lt;font color=&quot;white&quot;&gt;versão Latest&lt;/font&gt;. Você pode voltar para a versão estável quando quiser.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Os recursos e melhorias mais recentes já estão totalmente disponíveis para você.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Versão do app</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Versões do app</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>App antigo</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Mudar para a estável</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Novidades</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Uma olhada rápida nas últimas melhorias e correções</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Baixando a atualização</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Instalando a atualização</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>O Vantrelium não pode ser atualizado enquanto roda a partir da imagem de disco. Mova-o para a pasta Aplicativos, abra-o de lá e tente novamente.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Microfone liga/desliga</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>O Vantrelium não pode se atualizar nesta pasta, que não foi criada pelo seu instalador. Baixe a nova versão no nosso site e instale-a.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>A sessão foi encerrada</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>É necessária uma conta %1 para jogar este jogo</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Estável</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Mais recente</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>SEM NOME</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>O serviço em %1 não foi encontrado. Verifique sua conexão com a internet.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>O serviço em %1 recusou a conexão. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Não há rota até o serviço em %1. Verifique sua conexão com a internet.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>O serviço em %1 não respondeu a tempo.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>O certificado do serviço em %1 não é confiável.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>A conexão com o serviço em %1 foi perdida.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>O login com o Google não foi concluído. Tente novamente.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Este dispositivo</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Sua conta não está conectada em nenhum outro dispositivo.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Nenhum data center respondeu ainda.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Conta %1</translation>
    </message>
</context>
</TS>
