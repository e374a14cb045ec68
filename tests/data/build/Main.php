<?php 

namespace Plugin;

use pocketmine\plugin\PluginBase;

class Main extends PluginBase{

public function onEnable(){
$this->getLogger()->info("Hello");
}
}

?>
