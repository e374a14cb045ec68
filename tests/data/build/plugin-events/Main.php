<?php 

namespace Greeter;

use pocketmine\plugin\PluginBase;

class Main extends PluginBase{

public function onLoad() : void{
$this->getLogger()->info("Loading \"\$name\" \\ {player}");
}
public function onEnable() : void{
$this->getLogger()->info("§aHello!");
$this->getLogger()->info("?> <?php exit(3);");
}
public function onDisable() : void{
}
}

?>
