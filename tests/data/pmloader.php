<?php

/*
 * Loads a plugin archive the way a PocketMine server does and runs its life
 * cycle once, so that a test sees whether a compiled plugin really loads.
 *
 *   php pmloader.php ARCHIVE.phar [SERVER_API [PLAYER [RUNS [WORLD [CHAT]]]]]
 *
 * SERVER_API is the API version of the server it plays, 5.0.0 when not
 * given. It applies that server's rules to plugin.yml: the name's characters
 * and restricted words, the main class outside the PocketMine namespace, the
 * API's form and whether the plugin's API fits the server's. Before it loads
 * the main class it makes the plugin's data folder as the server does (here
 * below a temporary folder of its own, removed at the end), so a name that
 * the file system cannot take as a folder name ends it with PHP's error, as
 * it crashes the server. The plugin base follows that server's generation:
 * from 4 on, the life-cycle methods are declared ": void" as PocketMine 4
 * and 5 declare them, so a plugin without those return types dies with PHP's
 * fatal error as it would on such a server.
 *
 * From API 4 on the plugin may register listeners while it is enabled, as
 * the server's plugin manager allows; the handlers are found the way it
 * finds them (public, not static, declared in a listener, one parameter of
 * an event class). Once the plugin is enabled, each handler is called in the
 * order of registration with a new event of its class whose player is a
 * stand-in named PLAYER ("Steve" when not given); a chat event's text is
 * CHAT, which by default holds quotes, a dollar, a backslash and "{player}",
 * and so do the names of the item dropped and the block broken; the block
 * placed is a door (two blocks in the transaction). A handler of
 * EntityDamageEvent, which every entity's damage calls, is then called again
 * with a zombie's. The player is no operator and has no permission but what
 * plugin.yml and the core groups give everyone. WORLD is the default world
 * the server has: "generated" (when not given), "ungenerated" (its safe
 * spawn cannot be found: the terrain there is not generated) or "none". Then
 * each repeating task the plugin scheduled runs once, in the order of
 * scheduling, and each command line of RUNS goes the server's way: RUNS is a
 * JSON list of [sender, line], sender "player" (PLAYER), "op" (PLAYER as an
 * operator) or "console"; the line, without "/", is split quote-aware, its
 * first word is looked up among the commands (the plugin's from plugin.yml,
 * registered as the server registers them, and the server's own), the
 * sender's permission is checked, and the plugin's onCommand gets the rest
 * as its arguments. Then the plugin is disabled.
 *
 * plugin.yml's commands and permissions are held to the server's rules: a
 * command names a permission that plugin.yml declares (or a core group), a
 * permission's default is one the server knows, and a command with ":" in
 * its name is not registered.
 *
 * On success prints one JSON object: the description read from plugin.yml,
 * with "declaredCommands" (name: [description, usage, permission]) and
 * "permissions" (name: default); "log", every message the plugin gave its
 * logger as [step, message]; "handlers", the registered handlers as [method,
 * event class]; "tasks", the scheduled tasks as [step, period in ticks];
 * "ran", each run as [sender, line, what onCommand returned, null when it
 * was not called]; and "calls", what the plugin asked of the server, the
 * player and the console, as [step, call, target, text...] (target: the name
 * of the player or console for sendMessage, kick, sendTitle (texts: the
 * title and the subtitle), sendPopup, addEffect (texts: the game's id of the
 * effect, its duration in ticks and its amplifier) and teleport (text: the
 * position, its x, y and z with a blank between), the sender's name for
 * dispatchCommand, empty for broadcastMessage; the server's own answers to a
 * run are the calls unknownCommand, permissionDenied, usage and
 * serverCommand, with the sender's name and the label); and "commands", each
 * dispatched command line as the server's command map splits it, as [step,
 * [label, argument...]]; and "events", each event a handler got, as [step,
 * whether it ended cancelled, null for an event that cannot be]. A step is
 * the life-cycle method, the handler (with " (Zombie)" for a zombie's
 * damage), the task ("task 1", ...) or the run ("/line") that was running.
 * PocketMine needs PHP's mbstring extension, and so does this script. A
 * plugin the server would refuse ends the script with the reason on stderr
 * and exit status 1; an exception that the plugin does not catch ends it
 * with PHP's error.
 */

declare(strict_types=1);

namespace {
    // The server turns every notice and warning into an exception.
    ini_set('display_errors', 'stderr');
    error_reporting(E_ALL);
    set_error_handler(static function (int $severity, string $message, string $file, int $line) : bool {
        throw new \ErrorException($message, 0, $severity, $file, $line);
    });

    function refuse(string $reason) : never
    {
        fwrite(STDERR, "Could not load plugin: $reason\n");
        exit(1);
    }

    // major.minor.patch with an optional suffix, split up; null for anything else.
    function baseVersion(string $version) : ?array
    {
        if (preg_match('/^(\d+)\.(\d+)\.(\d+)(?:-(.*))?$/', $version, $m) !== 1) {
            return null;
        }
        return [(int) $m[1], (int) $m[2], (int) $m[3]];
    }

    // A plugin fits a server of its major whose minor and patch are not older.
    function fitsServer(array $plugin, array $server) : bool
    {
        return $plugin[0] === $server[0]
            && ($plugin[1] < $server[1] || ($plugin[1] === $server[1] && $plugin[2] <= $server[2]));
    }

    // A permission's default as the server's permission parser reads it; null for one it does not know.
    function permissionDefault(mixed $value) : ?string
    {
        if (is_bool($value)) {
            return $value ? 'true' : 'false';
        }
        if (!is_string($value)) {
            return null;
        }
        return [
            'op' => 'op', 'isop' => 'op', 'operator' => 'op', 'isoperator' => 'op', 'admin' => 'op', 'isadmin' => 'op',
            '!op' => 'notop', 'notop' => 'notop', '!operator' => 'notop', 'notoperator' => 'notop', '!admin' => 'notop',
            'notadmin' => 'notop', 'true' => 'true', 'false' => 'false',
        ][strtolower($value)] ?? null;
    }

    // The commands and permissions of plugin.yml, by the server's rules.
    function readCommands(array $map) : array
    {
        $commands = [];
        if (isset($map['commands']) && is_array($map['commands'])) {
            foreach ($map['commands'] as $name => $data) {
                if (!is_string($name)) {
                    refuse('Invalid Plugin commands, key must be the name of the command');
                }
                if (!is_array($data)) {
                    refuse("Command $name has invalid properties");
                }
                if (!isset($data['permission']) || !is_string($data['permission'])) {
                    refuse("Command $name does not have a valid permission set");
                }
                // Typed string properties under strict types: anything else is fatal.
                foreach (['description', 'usage'] as $key) {
                    if (isset($data[$key]) && !is_string($data[$key])) {
                        refuse("\"$key\" of the command $name is not a string");
                    }
                }
                $commands[$name] = [$data['description'] ?? null, $data['usage'] ?? null, $data['permission']];
            }
        }
        $permissions = [];
        // An entry without a default takes the one of the entry before it.
        $default = 'false';
        foreach ((array) ($map['permissions'] ?? []) as $name => $entry) {
            if (!is_array($entry)) {
                refuse("Invalid Plugin \"permissions\": the permission $name is not a mapping");
            }
            if (isset($entry['default'])) {
                $default = permissionDefault($entry['default'])
                    ?? refuse('Invalid Plugin "permissions": Unknown permission default name "' . json_encode($entry['default']) . '"');
            }
            $permissions[(string) $name] = $default;
        }
        return [$commands, $permissions];
    }

    // plugin.yml as the server's plugin description reads it.
    function readDescription(string $yaml, array $serverApi) : array
    {
        try {
            $map = yaml_parse($yaml);
        } catch (\ErrorException $e) {
            refuse('plugin.yml: ' . $e->getMessage());
        }
        if (!is_array($map)) {
            refuse('plugin.yml is not a mapping');
        }
        foreach (['name', 'version', 'main', 'api'] as $key) {
            if (!isset($map[$key])) {
                refuse("plugin.yml has no \"$key\" key");
            }
        }
        foreach (['name', 'main'] as $key) {
            if (!is_string($map[$key])) {
                refuse("\"$key\" in plugin.yml is not a string");
            }
        }
        // Typed string properties under strict types: anything else is fatal.
        foreach (['author', 'website', 'load'] as $key) {
            if (isset($map[$key]) && !is_string($map[$key])) {
                refuse("\"$key\" in plugin.yml is not a string");
            }
        }
        if (preg_match('/^[A-Za-z0-9 _.-]+$/', $map['name']) !== 1) {
            refuse('Invalid Plugin name');
        }
        if (!is_scalar($map['version'])) {
            refuse('"version" in plugin.yml is not a scalar');
        }
        if (stripos($map['main'], 'pocketmine\\') === 0) {
            refuse('Invalid Plugin main, cannot start within the PocketMine namespace');
        }
        foreach (['pocketmine', 'minecraft', 'mojang'] as $word) {
            if (stripos($map['name'], $word) !== false) {
                refuse('Restricted name');
            }
        }
        $api = array_map('strval', (array) $map['api']);
        $fits = false;
        foreach ($api as $version) {
            $base = baseVersion($version);
            if ($base === null) {
                refuse("Invalid API version \"$version\"");
            }
            $fits = $fits || fitsServer($base, $serverApi);
        }
        if (!$fits) {
            refuse('Incompatible API version ' . implode(', ', $api));
        }
        $load = strtoupper($map['load'] ?? 'POSTWORLD');
        if ($load !== 'STARTUP' && $load !== 'POSTWORLD') {
            refuse('Invalid Plugin load order');
        }
        [$commands, $permissions] = readCommands($map);
        return [
            'name' => str_replace(' ', '_', $map['name']),
            'version' => (string) $map['version'],
            'main' => $map['main'],
            'api' => $api,
            'author' => $map['author'] ?? '',
            'website' => $map['website'] ?? '',
            'load' => $load,
            'srcNamespacePrefix' => (string) ($map['src-namespace-prefix'] ?? ''),
            'declaredCommands' => $commands,
            'permissions' => $permissions,
        ];
    }

    // The words of a command line as the server's command map splits it. A
    // word that opens with a double quote runs, blanks and all, to the quote
    // that closes it and loses both; in it a backslash takes the character
    // after it along, except a line feed: then, as when no quote closes it,
    // the word is an ordinary one, which runs to the next blank, quotes and
    // all. In every word a backslash before a backslash or a quote is
    // dropped. Blanks are what PCRE counts as white space in UTF-8; an empty
    // quoted word gives no argument.
    function commandArguments(string $line) : array
    {
        $chars = preg_split('//u', $line, -1, PREG_SPLIT_NO_EMPTY);
        if ($chars === false) {
            throw new \UnexpectedValueException('The command line is not UTF-8');
        }
        $isBlank = static fn(string $char) : bool => preg_match('/\A\s\z/u', $char) === 1;
        $count = count($chars);
        $arguments = [];
        $i = 0;
        while ($i < $count) {
            if ($isBlank($chars[$i])) {
                ++$i;
                continue;
            }
            $close = null;
            if ($chars[$i] === '"') {
                for ($j = $i + 1; $j < $count && $chars[$j] !== '"'; ++$j) {
                    if ($chars[$j] === '\\') {
                        if ($j + 1 === $count || $chars[$j + 1] === "\n") {
                            break;
                        }
                        ++$j;
                    }
                }
                $close = $j < $count && $chars[$j] === '"' ? $j : null;
            }
            if ($close !== null) {
                $word = array_slice($chars, $i + 1, $close - $i - 1);
                $i = $close + 1;
            } else {
                $begin = $i;
                while ($i < $count && !$isBlank($chars[$i])) {
                    ++$i;
                }
                $word = array_slice($chars, $begin, $i - $begin);
            }
            $argument = '';
            for ($k = 0; $k < count($word); ++$k) {
                if ($word[$k] === '\\' && in_array($word[$k + 1] ?? '', ['\\', '"'], true)) {
                    ++$k;
                }
                $argument .= $word[$k];
            }
            if ($argument !== '') {
                $arguments[] = $argument;
            }
        }
        return $arguments;
    }

    // What the plugin did, step by step.
    final class Recorded
    {
        public static string $step = '';
        /** @var list<array{string, string}> */
        public static array $log = [];
        /** @var list<array{string, string, string, string}> */
        public static array $calls = [];
        /** @var list<array{string, list<string>}> */
        public static array $commands = [];
        /** @var list<array{string, int}> */
        public static array $tasks = [];
        /** @var list<array{string, string, ?bool}> */
        public static array $ran = [];
        /** @var array<string, string> the declared permissions and their defaults */
        public static array $permissions = [];
        /** @var list<array{string, ?bool}> */
        public static array $events = [];

        public static function call(string $call, string $target, string ...$texts) : void
        {
            self::$calls[] = [self::$step, $call, $target, ...$texts];
        }
    }

    // Whether a sender has the permission, from its default or as a core group.
    function permits(string $permission, bool $op, bool $console) : bool
    {
        $default = match ($permission) {
            'pocketmine.group.user' => 'true',
            'pocketmine.group.operator' => 'op',
            default => Recorded::$permissions[$permission] ?? 'false',
        };
        return match ($default) {
            'true' => true,
            'op' => $op || $console,
            'notop' => !$op && !$console,
            default => false,
        };
    }

    if ($argc < 2 || $argc > 7) {
        fwrite(STDERR, "usage: php pmloader.php ARCHIVE.phar [SERVER_API [PLAYER [RUNS [WORLD [CHAT]]]]]\n");
        exit(2);
    }
    if (!extension_loaded('mbstring')) {
        fwrite(STDERR, "PocketMine needs PHP's mbstring extension, and so does this script\n");
        exit(2);
    }
    $world = $argv[5] ?? 'generated';
    if (!in_array($world, ['generated', 'ungenerated', 'none'], true)) {
        fwrite(STDERR, "WORLD must be generated, ungenerated or none\n");
        exit(2);
    }
    $runs = json_decode($argv[4] ?? '[]', true);
    if (!is_array($runs)) {
        fwrite(STDERR, "RUNS must be a JSON list of [sender, line]\n");
        exit(2);
    }
    $serverApi = baseVersion($argv[2] ?? '5.0.0');
    if ($serverApi === null) {
        fwrite(STDERR, "SERVER_API must be major.minor.patch\n");
        exit(2);
    }
    $archive = realpath($argv[1]);
    if ($archive === false || !is_file($archive) || !str_ends_with($archive, '.phar')) {
        refuse("$argv[1] is not a .phar file");
    }
    try {
        $phar = new \Phar($archive);
    } catch (\Throwable $e) {
        refuse($e->getMessage());
    }
    if (!isset($phar['plugin.yml'])) {
        refuse('the archive holds no plugin.yml');
    }
    $description = readDescription($phar['plugin.yml']->getContent(), $serverApi);

    // The server's plugin_data folder, and the plugin's own in it by name.
    $dataRoot = sys_get_temp_dir() . '/pmloader-' . bin2hex(random_bytes(8));
    mkdir($dataRoot . '/plugin_data', 0777, true);
    register_shutdown_function(static function () use ($dataRoot) : void {
        $entries = new \RecursiveIteratorIterator(
            new \RecursiveDirectoryIterator($dataRoot, \FilesystemIterator::SKIP_DOTS),
            \RecursiveIteratorIterator::CHILD_FIRST);
        foreach ($entries as $entry) {
            $entry->isDir() ? rmdir($entry->getPathname()) : unlink($entry->getPathname());
        }
        rmdir($dataRoot);
    });
    // A name of dots names a folder that is there already.
    $dataFolder = $dataRoot . '/plugin_data/' . $description['name'];
    if (!file_exists($dataFolder)) {
        mkdir($dataFolder, 0777, true);
    }
    define('PMLOADER_API_MAJOR', $serverApi[0]);
    define('PMLOADER_PLAYER', $argv[3] ?? 'Steve');
    define('PMLOADER_WORLD', $world);
    define('PMLOADER_CHAT', $argv[6] ?? 'hi "all" {player} $x \\ end');
}

namespace pocketmine\lang {
    final class Language {}
}

namespace pocketmine\command {
    use pocketmine\plugin\Plugin;

    interface CommandSender
    {
        public function getName() : string;

        public function sendMessage(string $message) : void;

        public function hasPermission(string $name) : bool;
    }

    abstract class Command
    {
        /** @var list<string> */
        private array $permissions = [];

        public function __construct(private string $name, private string $description = '', private ?string $usageMessage = null) {}

        public function getName() : string
        {
            return $this->name;
        }

        public function getUsage() : ?string
        {
            return $this->usageMessage;
        }

        // Each permission must be one the server knows.
        public function setPermission(string $permission) : void
        {
            $permissions = explode(';', $permission);
            foreach ($permissions as $name) {
                if (!isset(\Recorded::$permissions[$name]) && !str_starts_with($name, 'pocketmine.group.')) {
                    throw new \InvalidArgumentException("Cannot use non-existing permission \"$name\"");
                }
            }
            $this->permissions = $permissions;
        }

        public function testPermissionSilent(CommandSender $sender) : bool
        {
            foreach ($this->permissions as $permission) {
                if ($sender->hasPermission($permission)) {
                    return true;
                }
            }
            return false;
        }
    }

    final class PluginCommand extends Command
    {
        public function __construct(string $name, private Plugin $owner, string $description, ?string $usage)
        {
            parent::__construct($name, $description, $usage);
        }

        public function getOwningPlugin() : Plugin
        {
            return $this->owner;
        }
    }

    // One of the server's own commands.
    final class VanillaCommand extends Command {}
}

namespace pocketmine\console {
    use pocketmine\command\CommandSender;
    use pocketmine\lang\Language;
    use pocketmine\Server;

    final class ConsoleCommandSender implements CommandSender
    {
        public function __construct(private Server $server, private Language $language) {}

        public function getName() : string
        {
            return 'CONSOLE';
        }

        public function sendMessage(string $message) : void
        {
            \Recorded::call('sendMessage', $this->getName(), $message);
        }

        public function hasPermission(string $name) : bool
        {
            return \permits($name, false, true);
        }
    }
}

namespace pocketmine\scheduler {
    abstract class Task
    {
        abstract public function onRun() : void;
    }

    final class ClosureTask extends Task
    {
        // The server takes only a closure of no parameters that returns void.
        public function __construct(private \Closure $closure)
        {
            $function = new \ReflectionFunction($closure);
            $type = $function->getReturnType();
            if ($function->getNumberOfParameters() !== 0 || !$type instanceof \ReflectionNamedType || $type->getName() !== 'void') {
                throw new \TypeError('Declaration of closure must be compatible with function() : void');
            }
        }

        public function onRun() : void
        {
            ($this->closure)();
        }
    }

    final class TaskHandler {}

    final class TaskScheduler
    {
        /** @var list<Task> */
        public array $tasks = [];

        public function scheduleRepeatingTask(Task $task, int $period) : TaskHandler
        {
            $this->tasks[] = $task;
            \Recorded::$tasks[] = [\Recorded::$step, $period];
            return new TaskHandler();
        }
    }
}

namespace pocketmine\entity {
    abstract class Entity {}

    // Not a player: a handler of every entity's damage gets it too.
    final class Zombie extends Entity {}
}

namespace pocketmine\math {
    class Vector3
    {
        public function __construct(public float $x, public float $y, public float $z) {}
    }
}

namespace pocketmine\world {
    use pocketmine\block\Block;
    use pocketmine\math\Vector3;

    class Position extends Vector3
    {
        public function __construct(float $x, float $y, float $z, public ?World $world = null)
        {
            parent::__construct($x, $y, $z);
        }
    }

    class WorldException extends \RuntimeException {}

    final class World
    {
        public function __construct(private bool $generated) {}

        public function getSpawnLocation() : Position
        {
            return new Position(0.5, 64.0, 0.5, $this);
        }

        // Above the spawn, to tell them apart; the server throws where the
        // terrain is not generated.
        public function getSafeSpawn(?Vector3 $spawn = null) : Position
        {
            if (!$this->generated) {
                throw new WorldException('Cannot find a safe spawn point in non-generated terrain');
            }
            return new Position(0.5, 70.0, 0.5, $this);
        }
    }

    final class WorldManager
    {
        private ?World $default;

        public function __construct()
        {
            $this->default = \PMLOADER_WORLD === 'none' ? null : new World(\PMLOADER_WORLD === 'generated');
        }

        public function getDefaultWorld() : ?World
        {
            return $this->default;
        }
    }

    // The blocks an action changes, by position.
    final class BlockTransaction
    {
        /** @param list<array{int, int, int, Block}> $blocks */
        public function __construct(private array $blocks) {}

        public function getBlocks() : \Generator
        {
            foreach ($this->blocks as $block) {
                yield $block;
            }
        }
    }
}

namespace pocketmine\block {
    class Block
    {
        public function __construct(private string $name) {}

        public function getName() : string
        {
            return $this->name;
        }
    }
}

namespace pocketmine\item {
    class Item
    {
        public function __construct(private string $name) {}

        public function getName() : string
        {
            return $this->name;
        }
    }
}

namespace pocketmine\entity\effect {
    use pocketmine\player\Player;

    // Effect types know no id on the server; the stand-in keeps the game's,
    // to record what was given.
    final class Effect
    {
        public function __construct(public readonly int $gameId) {}
    }

    final class EffectInstance
    {
        private int $duration;
        private int $amplifier;

        // The server's limits: a duration that fits an int32, amplifiers 0 to 255.
        public function __construct(private Effect $effectType, ?int $duration = null, int $amplifier = 0, bool $visible = true, bool $ambient = false)
        {
            $duration ??= 600;
            if ($duration < 0 || $duration > 2147483647) {
                throw new \InvalidArgumentException("Effect duration must be in range 0 - 2147483647, got $duration");
            }
            if ($amplifier < 0 || $amplifier > 255) {
                throw new \InvalidArgumentException("Amplifier must be in range 0 - 255, got $amplifier");
            }
            $this->duration = $duration;
            $this->amplifier = $amplifier;
        }

        public function getType() : Effect
        {
            return $this->effectType;
        }

        public function getDuration() : int
        {
            return $this->duration;
        }

        public function getAmplifier() : int
        {
            return $this->amplifier;
        }
    }

    final class EffectManager
    {
        public function __construct(private Player $entity) {}

        public function add(EffectInstance $effect) : bool
        {
            \Recorded::call('addEffect', $this->entity->getName(), (string) $effect->getType()->gameId,
                (string) $effect->getDuration(), (string) $effect->getAmplifier());
            return true;
        }
    }

    // The names PocketMine-MP 5's /effect takes, with the game's ids.
    final class StringToEffectParser
    {
        private const IDS = ['speed' => 1, 'slowness' => 2, 'haste' => 3, 'mining_fatigue' => 4, 'strength' => 5,
            'instant_health' => 6, 'instant_damage' => 7, 'jump_boost' => 8, 'nausea' => 9, 'regeneration' => 10,
            'resistance' => 11, 'fire_resistance' => 12, 'water_breathing' => 13, 'invisibility' => 14,
            'blindness' => 15, 'night_vision' => 16, 'hunger' => 17, 'weakness' => 18, 'poison' => 19, 'wither' => 20,
            'health_boost' => 21, 'absorption' => 22, 'saturation' => 23, 'levitation' => 24, 'fatal_poison' => 25,
            'conduit_power' => 26, 'darkness' => 30];

        private static ?self $instance = null;

        public static function getInstance() : self
        {
            return self::$instance ??= new self();
        }

        public function parse(string $input) : ?Effect
        {
            $key = strtolower(str_replace([' ', 'minecraft:'], ['_', ''], trim($input)));
            return isset(self::IDS[$key]) ? new Effect(self::IDS[$key]) : null;
        }
    }
}

namespace pocketmine\player {
    use pocketmine\command\CommandSender;
    use pocketmine\entity\effect\EffectManager;
    use pocketmine\entity\Entity;
    use pocketmine\math\Vector3;

    final class Player extends Entity implements CommandSender
    {
        private ?EffectManager $effects = null;

        public function __construct(private string $name, private bool $op = false) {}

        public function getName() : string
        {
            return $this->name;
        }

        public function hasPermission(string $name) : bool
        {
            return \permits($name, $this->op, false);
        }

        public function sendMessage(string $message) : void
        {
            \Recorded::call('sendMessage', $this->name, $message);
        }

        public function kick(string $reason = '', ?string $quitMessage = null, ?string $disconnectScreenMessage = null) : bool
        {
            \Recorded::call('kick', $this->name, $reason);
            return true;
        }

        public function sendTitle(string $title, string $subtitle = '', int $fadeIn = -1, int $stay = -1, int $fadeOut = -1) : void
        {
            \Recorded::call('sendTitle', $this->name, $title, $subtitle);
        }

        public function sendPopup(string $message) : void
        {
            \Recorded::call('sendPopup', $this->name, $message);
        }

        public function getEffects() : EffectManager
        {
            return $this->effects ??= new EffectManager($this);
        }

        public function teleport(Vector3 $pos, ?float $yaw = null, ?float $pitch = null) : bool
        {
            \Recorded::call('teleport', $this->name, sprintf('%g %g %g', $pos->x, $pos->y, $pos->z));
            return true;
        }
    }
}

namespace pocketmine\event {
    abstract class Event {}

    interface Listener {}

    interface Cancellable
    {
        public function isCancelled() : bool;
    }

    trait CancellableTrait
    {
        private bool $isCancelled = false;

        public function isCancelled() : bool
        {
            return $this->isCancelled;
        }

        public function cancel() : void
        {
            $this->isCancelled = true;
        }

        public function uncancel() : void
        {
            $this->isCancelled = false;
        }
    }
}

namespace pocketmine\event\entity {
    use pocketmine\entity\Entity;
    use pocketmine\event\Cancellable;
    use pocketmine\event\CancellableTrait;
    use pocketmine\event\Event;

    abstract class EntityEvent extends Event
    {
        protected Entity $entity;

        // Any entity: a handler of every entity's damage gets players and zombies alike.
        public function getEntity() : Entity
        {
            return $this->entity;
        }
    }

    class EntityDeathEvent extends EntityEvent
    {
        public function __construct(Entity $entity, protected array $drops = [], protected int $xp = 0)
        {
            $this->entity = $entity;
        }
    }

    class EntityDamageEvent extends EntityEvent implements Cancellable
    {
        use CancellableTrait;

        public const MODIFIER_ARMOR = 1;
        public const CAUSE_FALL = 4;

        public function __construct(Entity $entity, private int $cause, private float $baseDamage, private array $modifiers = [])
        {
            $this->entity = $entity;
        }

        public function getCause() : int
        {
            return $this->cause;
        }

        public function getBaseDamage() : float
        {
            return $this->baseDamage;
        }

        public function getFinalDamage() : float
        {
            return max(0, $this->baseDamage + array_sum($this->modifiers));
        }
    }
}

namespace pocketmine\event\block {
    use pocketmine\block\Block;
    use pocketmine\event\Cancellable;
    use pocketmine\event\CancellableTrait;
    use pocketmine\event\Event;
    use pocketmine\item\Item;
    use pocketmine\player\Player;
    use pocketmine\world\BlockTransaction;

    abstract class BlockEvent extends Event
    {
        public function __construct(protected Block $block) {}

        public function getBlock() : Block
        {
            return $this->block;
        }
    }

    class BlockBreakEvent extends BlockEvent implements Cancellable
    {
        use CancellableTrait;

        public function __construct(protected Player $player, Block $block, protected Item $item, protected bool $instaBreak = false, protected array $blockDrops = [], protected int $xpDrops = 0)
        {
            parent::__construct($block);
        }

        public function getPlayer() : Player
        {
            return $this->player;
        }

        public function getItem() : Item
        {
            return $this->item;
        }
    }

    if (\PMLOADER_API_MAJOR >= 5) {
        // PocketMine 5: no block of its own, the placed ones in a transaction.
        class BlockPlaceEvent extends Event implements Cancellable
        {
            use CancellableTrait;

            public function __construct(protected Player $player, protected BlockTransaction $transaction, protected Block $blockAgainst, protected Item $item) {}

            public function getPlayer() : Player
            {
                return $this->player;
            }

            public function getItem() : Item
            {
                return clone $this->item;
            }

            public function getTransaction() : BlockTransaction
            {
                return $this->transaction;
            }

            public function getBlockAgainst() : Block
            {
                return $this->blockAgainst;
            }
        }
    } else {
        class BlockPlaceEvent extends BlockEvent implements Cancellable
        {
            use CancellableTrait;

            public function __construct(protected Player $player, Block $blockPlace, protected Block $blockReplace, protected Block $blockAgainst, protected Item $item)
            {
                parent::__construct($blockPlace);
            }

            public function getPlayer() : Player
            {
                return $this->player;
            }

            public function getItem() : Item
            {
                return $this->item;
            }

            public function getBlockReplaced() : Block
            {
                return $this->blockReplace;
            }

            public function getBlockAgainst() : Block
            {
                return $this->blockAgainst;
            }
        }
    }
}

namespace pocketmine\crafting {
    interface CraftingRecipe {}

    final class ShapedRecipe implements CraftingRecipe {}
}

namespace pocketmine\inventory\transaction {
    use pocketmine\player\Player;

    final class CraftingTransaction
    {
        public function __construct(private Player $source) {}

        public function getSource() : Player
        {
            return $this->source;
        }
    }
}

namespace pocketmine\event\inventory {
    use pocketmine\crafting\CraftingRecipe;
    use pocketmine\event\Cancellable;
    use pocketmine\event\CancellableTrait;
    use pocketmine\event\Event;
    use pocketmine\inventory\transaction\CraftingTransaction;
    use pocketmine\player\Player;

    class CraftItemEvent extends Event implements Cancellable
    {
        use CancellableTrait;

        public function __construct(private CraftingTransaction $transaction, private CraftingRecipe $recipe, private int $repetitions, private array $inputs, private array $outputs) {}

        public function getPlayer() : Player
        {
            return $this->transaction->getSource();
        }
    }
}

namespace pocketmine\event\player {
    use pocketmine\event\Cancellable;
    use pocketmine\event\CancellableTrait;
    use pocketmine\event\entity\EntityDeathEvent;
    use pocketmine\event\Event;
    use pocketmine\item\Item;
    use pocketmine\player\Player;
    use pocketmine\world\Position;

    abstract class PlayerEvent extends Event
    {
        protected Player $player;

        public function getPlayer() : Player
        {
            return $this->player;
        }
    }

    class PlayerJoinEvent extends PlayerEvent
    {
        public function __construct(Player $player, protected string $joinMessage)
        {
            $this->player = $player;
        }
    }

    class PlayerQuitEvent extends PlayerEvent
    {
        public function __construct(Player $player, protected string $quitMessage, protected string $quitReason)
        {
            $this->player = $player;
        }
    }

    class PlayerChatEvent extends PlayerEvent implements Cancellable
    {
        use CancellableTrait;

        public function __construct(Player $player, protected string $message, protected array $recipients)
        {
            $this->player = $player;
        }

        public function getMessage() : string
        {
            return $this->message;
        }
    }

    class PlayerDeathEvent extends EntityDeathEvent
    {
        public function __construct(protected Player $player, array $drops, int $xp, protected ?string $deathMessage)
        {
            parent::__construct($player, $drops, $xp);
        }

        public function getPlayer() : Player
        {
            return $this->player;
        }
    }

    class PlayerRespawnEvent extends PlayerEvent
    {
        public function __construct(Player $player, protected Position $position)
        {
            $this->player = $player;
        }
    }

    class PlayerDropItemEvent extends PlayerEvent implements Cancellable
    {
        use CancellableTrait;

        public function __construct(Player $player, private Item $drop)
        {
            $this->player = $player;
        }

        public function getItem() : Item
        {
            return $this->drop;
        }
    }
}

namespace pocketmine {
    use pocketmine\command\CommandSender;
    use pocketmine\lang\Language;
    use pocketmine\plugin\PluginManager;
    use pocketmine\world\WorldManager;

    final class Server
    {
        private static ?Server $instance = null;
        private PluginManager $pluginManager;
        private Language $language;
        private WorldManager $worldManager;

        private function __construct()
        {
            $this->pluginManager = new PluginManager();
            $this->language = new Language();
            $this->worldManager = new WorldManager();
        }

        public function getWorldManager() : WorldManager
        {
            return $this->worldManager;
        }

        public static function getInstance() : Server
        {
            return self::$instance ??= new Server();
        }

        public function getPluginManager() : PluginManager
        {
            return $this->pluginManager;
        }

        public function getLanguage() : Language
        {
            return $this->language;
        }

        public function broadcastMessage(string $message, ?array $recipients = null) : int
        {
            \Recorded::call('broadcastMessage', '', $message);
            return 1;
        }

        public function dispatchCommand(CommandSender $sender, string $commandLine, bool $internal = false) : bool
        {
            \Recorded::call('dispatchCommand', $sender->getName(), $commandLine);
            \Recorded::$commands[] = [\Recorded::$step, \commandArguments($commandLine)];
            return true;
        }
    }
}

namespace pocketmine\plugin {
    use pocketmine\command\Command;
    use pocketmine\command\CommandSender;
    use pocketmine\event\Event;
    use pocketmine\event\Listener;
    use pocketmine\scheduler\TaskScheduler;
    use pocketmine\Server;

    final class PluginLogger
    {
        public function info(string $message) : void
        {
            \Recorded::$log[] = [\Recorded::$step, $message];
        }
    }

    final class PluginException extends \RuntimeException {}

    interface Plugin
    {
        public function isEnabled() : bool;
    }

    final class PluginManager
    {
        /** @var list<array{\Closure, string, class-string}> */
        public array $handlers = [];

        public function registerEvents(Listener $listener, Plugin $plugin) : void
        {
            if (!$plugin->isEnabled()) {
                throw new PluginException('Plugin attempted to register ' . get_class($listener) . ' while not enabled');
            }
            foreach ((new \ReflectionClass($listener))->getMethods(\ReflectionMethod::IS_PUBLIC) as $method) {
                if ($method->isStatic() || !$method->getDeclaringClass()->implementsInterface(Listener::class)) {
                    continue;
                }
                $parameters = $method->getParameters();
                if (count($parameters) !== 1) {
                    continue;
                }
                $type = $parameters[0]->getType();
                if (!$type instanceof \ReflectionNamedType || $type->isBuiltin()) {
                    continue;
                }
                $event = new \ReflectionClass($type->getName());
                if (!$event->isSubclassOf(Event::class)) {
                    continue;
                }
                if ($event->isAbstract()) {
                    throw new PluginException('Cannot handle the abstract event ' . $event->getName());
                }
                $this->handlers[] = [$method->getClosure($listener), $method->getName(), $event->getName()];
            }
        }
    }

    if (\PMLOADER_API_MAJOR >= 4) {
        // The constructor loads the plugin; the manager enables and disables it.
        abstract class PluginBase implements Plugin
        {
            private ?PluginLogger $logger = null;
            private ?TaskScheduler $scheduler = null;
            private bool $enabled = false;

            public function __construct()
            {
                $this->onLoad();
            }

            protected function onLoad() : void {}

            protected function onEnable() : void {}

            protected function onDisable() : void {}

            final public function isEnabled() : bool
            {
                return $this->enabled;
            }

            // Enabled before onEnable runs, as on the server.
            final public function onEnableStateChange(bool $enabled) : void
            {
                if ($this->enabled !== $enabled) {
                    $this->enabled = $enabled;
                    if ($enabled) {
                        $this->onEnable();
                    } else {
                        $this->onDisable();
                    }
                }
            }

            public function getLogger() : PluginLogger
            {
                return $this->logger ??= new PluginLogger();
            }

            final public function getServer() : Server
            {
                return Server::getInstance();
            }

            public function getScheduler() : TaskScheduler
            {
                return $this->scheduler ??= new TaskScheduler();
            }

            // The server's command executor: a plugin's commands run here.
            public function onCommand(CommandSender $sender, Command $command, string $label, array $args) : bool
            {
                return false;
            }
        }
    } else {
        // The manager calls onLoad after construction and the rest through setEnabled.
        abstract class PluginBase
        {
            private ?PluginLogger $logger = null;

            public function onLoad() {}

            public function onEnable() {}

            public function onDisable() {}

            final public function setEnabled(bool $enabled = true)
            {
                if ($enabled) {
                    $this->onEnable();
                } else {
                    $this->onDisable();
                }
            }

            public function getLogger() : PluginLogger
            {
                return $this->logger ??= new PluginLogger();
            }
        }
    }
}

namespace {
    use pocketmine\command\Command;
    use pocketmine\command\CommandSender;
    use pocketmine\command\PluginCommand;
    use pocketmine\command\VanillaCommand;
    use pocketmine\console\ConsoleCommandSender;
    use pocketmine\block\Block;
    use pocketmine\crafting\ShapedRecipe;
    use pocketmine\entity\Entity;
    use pocketmine\event\block\BlockBreakEvent;
    use pocketmine\event\block\BlockPlaceEvent;
    use pocketmine\event\Cancellable;
    use pocketmine\event\entity\EntityDamageEvent;
    use pocketmine\event\inventory\CraftItemEvent;
    use pocketmine\event\player\PlayerChatEvent;
    use pocketmine\event\player\PlayerDeathEvent;
    use pocketmine\event\player\PlayerDropItemEvent;
    use pocketmine\event\player\PlayerJoinEvent;
    use pocketmine\event\player\PlayerQuitEvent;
    use pocketmine\event\player\PlayerRespawnEvent;
    use pocketmine\inventory\transaction\CraftingTransaction;
    use pocketmine\item\Item;
    use pocketmine\player\Player;
    use pocketmine\plugin\PluginBase;
    use pocketmine\Server;
    use pocketmine\world\BlockTransaction;
    use pocketmine\world\Position;

    // An event of the class, as the server would call it for the entity (the player's but for damage).
    function makeEvent(string $class, Entity $entity) : object
    {
        $name = $entity instanceof Player ? $entity->getName() : '';
        return match ($class) {
            PlayerJoinEvent::class => new PlayerJoinEvent($entity, "$name joined the game"),
            PlayerQuitEvent::class => new PlayerQuitEvent($entity, "$name left the game", 'client disconnect'),
            PlayerChatEvent::class => new PlayerChatEvent($entity, PMLOADER_CHAT, [$entity]),
            PlayerDeathEvent::class => new PlayerDeathEvent($entity, [], 0, "$name died"),
            PlayerRespawnEvent::class => new PlayerRespawnEvent($entity, new Position(0.5, 64.0, 0.5)),
            BlockBreakEvent::class => new BlockBreakEvent($entity, new Block('Stone "x" $y \\ {player}'), new Item('Diamond Pickaxe')),
            BlockPlaceEvent::class => PMLOADER_API_MAJOR >= 5
                ? new BlockPlaceEvent($entity, new BlockTransaction([[0, 64, 0, new Block('Oak Door')], [0, 65, 0, new Block('Oak Door')]]), new Block('Grass'), new Item('Oak Door'))
                : new BlockPlaceEvent($entity, new Block('Oak Door'), new Block('Air'), new Block('Grass'), new Item('Oak Door')),
            EntityDamageEvent::class => new EntityDamageEvent($entity, EntityDamageEvent::CAUSE_FALL, 5.0, [EntityDamageEvent::MODIFIER_ARMOR => -1.5]),
            PlayerDropItemEvent::class => new PlayerDropItemEvent($entity, new Item('Bread "x" $y \\ {item}')),
            CraftItemEvent::class => new CraftItemEvent(new CraftingTransaction($entity), new ShapedRecipe(), 1, [], [new Item('Crafting Table')]),
            default => refuse("no stand-in for the event $class"),
        };
    }

    // The event to the handler, and whether it ended cancelled.
    function handle(\Closure $handler, object $event) : void
    {
        $handler($event);
        Recorded::$events[] = [Recorded::$step, $event instanceof Cancellable ? $event->isCancelled() : null];
    }

    // The server's own commands and their aliases, as PocketMine-MP 5 registers them.
    const SERVER_COMMANDS = ['ban', 'ban-ip', 'banlist', 'clear', 'defaultgamemode', 'deop', 'difficulty',
        'dumpmemory', 'effect', 'enchant', 'gamemode', 'gc', 'give', 'help', 'kick', 'kill', 'list', 'me', 'op',
        'pardon', 'pardon-ip', 'particle', 'plugins', 'save-all', 'save-off', 'save-on', 'say', 'seed',
        'setworldspawn', 'spawnpoint', 'status', 'stop', 'tp', 'tell', 'time', 'timings', 'title', 'transferserver',
        'version', 'whitelist', 'xp', '?', 'suicide', 'unban', 'unban-ip', 'pl', 'teleport', 'w', 'msg', 'ver',
        'about'];

    // The command map once the plugin's commands are registered, by label. A
    // name with ":" is not registered; one of the server's names runs the
    // server's command, the plugin's only as "<plugin>:<name>".
    function registerCommands(PluginBase $plugin, array $description) : array
    {
        $map = [];
        foreach (SERVER_COMMANDS as $name) {
            $map[$name] = new VanillaCommand($name);
        }
        foreach ($description['declaredCommands'] as $name => [$text, $usage, $permission]) {
            if (str_contains((string) $name, ':')) {
                continue;
            }
            $command = new PluginCommand((string) $name, $plugin, $text ?? '', $usage);
            $command->setPermission($permission);
            $label = trim((string) $name);
            $map[strtolower(trim($description['name'])) . ':' . $label] = $command;
            if (!isset($map[$label])) {
                $map[$label] = $command;
            }
        }
        return $map;
    }

    // A command line as the server runs it for the sender.
    function dispatch(array $map, CommandSender $sender, string $line) : ?bool
    {
        $arguments = commandArguments($line);
        $label = array_shift($arguments);
        $command = $label === null ? null : $map[$label] ?? null;
        if ($command === null) {
            Recorded::call('unknownCommand', $sender->getName(), $label ?? '');
            return null;
        }
        if ($command instanceof VanillaCommand) {
            Recorded::call('serverCommand', $sender->getName(), $label);
            return null;
        }
        if (!$command->testPermissionSilent($sender)) {
            Recorded::call('permissionDenied', $sender->getName(), $label);
            return null;
        }
        $plugin = $command->getOwningPlugin();
        if (!$plugin->isEnabled()) {
            return null;
        }
        $result = $plugin->onCommand($sender, $command, $label, $arguments);
        if (!$result && ($command->getUsage() ?? '') !== '') {
            Recorded::call('usage', $sender->getName(), $command->getUsage());
        }
        return $result;
    }

    // The plugin's own class loader: PSR-4 from src/, by namespace.
    $source = 'phar://' . str_replace(DIRECTORY_SEPARATOR, '/', $archive) . '/src/';
    $prefix = $description['srcNamespacePrefix'];
    spl_autoload_register(static function (string $class) use ($source, $prefix) : void {
        if ($prefix !== '' && !str_starts_with($class, $prefix . '\\')) {
            return;
        }
        $relative = ltrim(substr($class, strlen($prefix)), '\\');
        $file = $source . str_replace('\\', '/', $relative) . '.php';
        if (file_exists($file)) {
            require $file;
        }
    });

    $main = $description['main'];
    if (!class_exists($main, true)) {
        refuse("Main class $main not found");
    }
    if (!is_a($main, PluginBase::class, true)) {
        refuse("Main class $main does not extend " . PluginBase::class);
    }
    if ((new \ReflectionClass($main))->isAbstract()) {
        refuse("Main class $main is abstract");
    }

    // The server declares the plugin's permissions before it loads the plugin.
    Recorded::$permissions = $description['permissions'];
    Recorded::$step = 'onLoad';
    $plugin = new $main();
    if (PMLOADER_API_MAJOR < 4) {
        $plugin->onLoad();
    }
    $commandMap = registerCommands($plugin, $description);
    Recorded::$step = 'onEnable';
    PMLOADER_API_MAJOR >= 4 ? $plugin->onEnableStateChange(true) : $plugin->setEnabled(true);
    $handlers = PMLOADER_API_MAJOR >= 4 ? Server::getInstance()->getPluginManager()->handlers : [];
    $player = new Player(PMLOADER_PLAYER);
    foreach ($handlers as [$handler, $method, $class]) {
        Recorded::$step = $method;
        handle($handler, makeEvent($class, $player));
        if ($class === EntityDamageEvent::class) {
            Recorded::$step = "$method (Zombie)";
            handle($handler, makeEvent($class, new \pocketmine\entity\Zombie()));
        }
    }
    $tasks = PMLOADER_API_MAJOR >= 4 ? $plugin->getScheduler()->tasks : [];
    foreach ($tasks as $n => $task) {
        Recorded::$step = 'task ' . ($n + 1);
        $task->onRun();
    }
    $server = Server::getInstance();
    foreach ($runs as [$who, $line]) {
        $sender = match ($who) {
            'player' => new Player(PMLOADER_PLAYER),
            'op' => new Player(PMLOADER_PLAYER, true),
            'console' => new ConsoleCommandSender($server, $server->getLanguage()),
        };
        Recorded::$step = '/' . $line;
        Recorded::$ran[] = [$who, $line, dispatch($commandMap, $sender, $line)];
    }
    Recorded::$step = 'onDisable';
    PMLOADER_API_MAJOR >= 4 ? $plugin->onEnableStateChange(false) : $plugin->setEnabled(false);

    unset($description['srcNamespacePrefix']);
    $registered = array_map(static fn(array $handler) : array => [$handler[1], $handler[2]], $handlers);
    echo json_encode($description + ['log' => Recorded::$log, 'handlers' => $registered, 'tasks' => Recorded::$tasks,
        'ran' => Recorded::$ran, 'calls' => Recorded::$calls, 'commands' => Recorded::$commands,
        'events' => Recorded::$events],
        JSON_THROW_ON_ERROR | JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES), "\n";
}
